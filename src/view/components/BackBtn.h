#pragma once
#include "engine/display/Button.h"

namespace zumora {

// The back button of the menu screens (the level list, the domain map, the settings, the player
// form, the report card, the parents' area); each screen places it and handles its trigger event.
class BackBtn : public engine::display::Button {
public:
    BackBtn();
};

}  // namespace zumora
