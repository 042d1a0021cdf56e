#pragma once
#include <memory>
#include <string>

#include "view/components/PauseMenuView.h"

namespace engine::display {
class Image;
class TextField;
}  // namespace engine::display

namespace zumora {

// The standalone pause menu: four text buttons, one below the other, over the game background
// dimmed to 0.4. No entrance animation.
class PauseScreen_VC : public PauseMenuView {
public:
    PauseScreen_VC();

    std::shared_ptr<engine::display::Image> bg;
    std::shared_ptr<engine::display::TextField> cont_txt, replay_txt, micro_txt, menu_txt;

private:
    std::shared_ptr<engine::display::DisplayObjectContainer> makeButton(const std::string& label, double boxHeight,
                                                                        double left, double top,
                                                                        std::shared_ptr<engine::display::TextField>& text);
};

}  // namespace zumora
