#pragma once
#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// The ring on the number line under a bubble being dragged low enough to be dropped there.
class BubGuide : public engine::display::DisplayObjectContainer {
public:
    BubGuide();
};

}  // namespace zumora
