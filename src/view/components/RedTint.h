#pragma once
#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// The red flash of a wrong answer: the full-screen picture "redTint".
class RedTint : public engine::display::DisplayObjectContainer {
public:
    RedTint();
};

}  // namespace zumora
