#include "screens/shared/ScreenMediator.h"

namespace zumora {

void ScreenMediator::setViewComponent(std::shared_ptr<engine::display::DisplayObject> view) {
    viewComponent = std::move(view);
    if (!viewComponent) return;
    // Weakly: the step may run while the screen itself is being destroyed.
    std::weak_ptr<engine::display::DisplayObject> weak = viewComponent;
    scope().onEnd([weak] {
        if (auto v = weak.lock()) v->dispose();
    });
}

}  // namespace zumora
