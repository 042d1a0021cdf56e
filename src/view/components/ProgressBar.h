#pragma once
#include <memory>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {
class TextField;
}

namespace zumora {

// The question counter at the top of the game screen: the number of the current question,
// "Out of" and the level's question count.
class ProgressBar {
public:
    static inline constexpr std::string_view UPDATE_PROGRESS = "updateProgress";

    // Builds the holder on the GPU stage at design (500, 50) showing the current number.
    ProgressBar();
    // Shows the number of the question after the completed ones.
    void update();
    // Takes the holder off the GPU stage.
    void onRemove();

    const std::shared_ptr<engine::display::DisplayObjectContainer>& holder() const { return box; }
    const std::shared_ptr<engine::display::TextField>& currentTxt() const { return current; }
    const std::shared_ptr<engine::display::TextField>& totalTxt() const { return total; }

private:
    std::shared_ptr<engine::display::DisplayObjectContainer> box;
    std::shared_ptr<engine::display::TextField> current;
    std::shared_ptr<engine::display::TextField> total;
};

}  // namespace zumora
