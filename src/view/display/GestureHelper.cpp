/*
 * Connects swipe recognisers to scene events. addSwipeGesture attaches a recogniser whose callback
 * turns the swipe's offsets into direction names and dispatches one event for each from the
 * helper. The helper lists its recognisers so that its destructor can detach them.
 */
#include "view/display/GestureHelper.h"

#include "engine/display/SceneEvent.h"
#include "engine/input/SwipeGestures.h"

namespace zumora {

// The private constructor rules out make_shared, and addSwipeGesture needs a shared_ptr owner for
// shared_from_this.
std::shared_ptr<GestureHelper> GestureHelper::create() { return std::shared_ptr<GestureHelper>(new GestureHelper()); }

GestureHelper::~GestureHelper() {
    for (const auto& recognizer : recognizers) engine::input::SwipeGestures::current().detach(recognizer);
}

void GestureHelper::addSwipeGesture(const std::shared_ptr<engine::display::EventDispatcher>& target, std::string_view,
                                    double minOffset, int touchesRequired, double minSpeed) {
    engine::input::SwipeSettings settings;
    settings.minOffset = minOffset;
    settings.touchesRequired = touchesRequired;
    settings.minSpeed = minSpeed;
    // The helper holds the recognisers, so a strong reference in their callback would keep it
    // alive and its destructor would never detach them.
    std::weak_ptr<GestureHelper> self = std::static_pointer_cast<GestureHelper>(shared_from_this());
    std::weak_ptr<engine::display::EventDispatcher> weakTarget = target;
    recognizers.push_back(engine::input::SwipeGestures::current().attach(
        target.get(), settings, [self, weakTarget](double offsetX, double offsetY) {
            // Locked for the whole loop, so the helper outlives both events even if a listener
            // releases it.
            auto helper = self.lock();
            if (!helper) return;
            for (const std::string& direction : engine::input::SwipeRecognizer::directions(offsetX, offsetY)) {
                engine::display::SceneEvent event(direction, weakTarget.lock());
                helper->dispatchEvent(event);
            }
        }));
}

}  // namespace zumora
