#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/mvc/Mediator.h"

namespace zumora {

// The base of the game's screens: a mediator that holds its view. Everything the screen
// registers that calls back later is tied to its scope (see engine::mvc::Mediator); removing the
// screen ends the scope, and that disposes the view with its subtree.
class ScreenMediator : public engine::mvc::Mediator {
public:
    using Mediator::Mediator;

    // Makes the view the screen's own: it is disposed when the screen's scope ends.
    void setViewComponent(std::shared_ptr<engine::display::DisplayObject> view);
    // The screen's view (null until set).
    const std::shared_ptr<engine::display::DisplayObject>& getViewComponent() const { return viewComponent; }
    // The view as its own class (null when it is another).
    template <typename V>
    std::shared_ptr<V> view() const {
        return std::dynamic_pointer_cast<V>(viewComponent);
    }

private:
    std::shared_ptr<engine::display::DisplayObject> viewComponent;
};

}  // namespace zumora
