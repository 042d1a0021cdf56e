#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// What both pause menus offer the game screen: the four buttons, addressed alike whichever
// menu is shown. The views only draw; the game screen attaches the handlers.
class PauseMenuView : public engine::display::DisplayObjectContainer {
public:
    std::shared_ptr<engine::display::DisplayObjectContainer> cont_btn;    // Continue
    std::shared_ptr<engine::display::DisplayObjectContainer> replay_btn;  // Restart Level
    std::shared_ptr<engine::display::DisplayObjectContainer> micro_btn;   // Choose Level
    std::shared_ptr<engine::display::DisplayObjectContainer> menu_btn;    // Main Menu
};

}  // namespace zumora
