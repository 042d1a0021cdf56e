#pragma once
#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// The dimming backdrop of overlays: one black rectangle of the stage size (taken when it is
// made) at alpha 0.8, taking the touches beneath it.
class BlackBG : public engine::display::DisplayObjectContainer {
public:
    BlackBG();
    // The shared backdrop, made on first need (and again if a stage clear disposed it).
    static std::shared_ptr<BlackBG> shared();
};

}  // namespace zumora
