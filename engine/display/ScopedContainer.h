#pragma once
#include <memory>

#include "engine/anim/Scope.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

// The base of views and overlays that register callbacks (on other objects, on the clocks, on
// the network): a container with its own scope, which its disposal ends. A shared overlay that
// is only detached keeps its scope.
class ScopedContainer : public DisplayObjectContainer, public anim::Scoped {
public:
    ScopedContainer() = default;

protected:
    std::weak_ptr<void> scopeHolder() override { return weak_from_this(); }
    void disposeContent() override;
};

}  // namespace engine::display
