#pragma once
#include "engine/display/Button.h"

namespace zumora {

// The game screen's pause button, at design (720, 37); its trigger event opens the pause menu.
class PauseBtn : public engine::display::Button {
public:
    PauseBtn();
};

}  // namespace zumora
