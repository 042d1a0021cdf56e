#pragma once
#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// The dark backdrop of the "Time up!" overlay: holds the shared backdrop (made when there is none).
class TimeUpScreen : public engine::display::DisplayObjectContainer {
public:
    TimeUpScreen();
};

}  // namespace zumora
