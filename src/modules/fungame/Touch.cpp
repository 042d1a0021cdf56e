/*
 * Turns the engine's touch events on a display object into a pressed button or a plain phase
 * filter. Each added listener shares ownership of one Behaviour, which watches its object weakly,
 * keeps the scale to return to and calls the handler.
 */
#include "modules/fungame/Touch.h"

#include <string>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Touch.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

namespace {

using engine::display::DisplayObject;
using engine::display::TouchPhase;

struct Behaviour {
    std::weak_ptr<DisplayObject> target;
    std::string kind;
    StarEventHelper::Handler handler;
    // Taken at the first press and kept from then on. A new press during the return animation
    // would otherwise start from a half-shrunk scale: read at 0.98 instead of 1, the button would
    // sink to 0.95 and come back too small.
    std::optional<std::pair<double, double>> restingScale;

    // An object that is gone or has no parent counts as outside, so a release on it does not reach
    // the handler.
    bool inside(const engine::display::Touch& touch) const {
        auto object = target.lock();
        auto parent = object ? object->parent() : nullptr;
        if (!parent) return false;
        engine::gfx::Point local = parent->globalToLocal({touch.globalX(), touch.globalY()});
        return object->bounds().contains(local.x, local.y);
    }

    void pressTo(double sx, double sy) const {
        auto object = target.lock();
        if (!object) return;
        Visit::clock()
            .tween(object, StarEventHelper::PRESS_SECONDS)
            ->animate(engine::anim::Property::SCALE_X, sx)
            .animate(engine::anim::Property::SCALE_Y, sy);
    }

    void onTouch(engine::display::TouchEvent& event) {
        auto object = target.lock();
        if (!object) return;
        // For anything but BUTTON the kind is itself the phase name to look for, so "began"
        // matches touches that begin.
        if (kind != StarEventHelper::BUTTON) {
            if (event.getTouch(object.get(), kind)) handler(event);
            return;
        }
        auto touch = event.getTouch(object.get());
        if (!touch) return;
        std::string_view phase = touch->phase();
        if (phase == TouchPhase::BEGAN) {
            if (!restingScale) restingScale = std::make_pair(object->scaleX(), object->scaleY());
            pressTo(restingScale->first - StarEventHelper::PRESS_STEP, restingScale->second - StarEventHelper::PRESS_STEP);
        } else if (phase == TouchPhase::MOVED) {
            // Moving back inside does not shrink the button again, yet a release there still
            // counts.
            if (restingScale && !inside(*touch)) pressTo(restingScale->first, restingScale->second);
        } else if (phase == TouchPhase::ENDED) {
            if (!inside(*touch)) return;
            if (restingScale) pressTo(restingScale->first, restingScale->second);
            handler(event);
        }
    }
};

}  // namespace

std::uint64_t StarEventHelper::addTouchEventListener(const std::shared_ptr<DisplayObject>& object, std::string_view kind,
                                                     Handler handler) {
    if (!object || !handler) return 0;
    // Read before the handler is moved into the behaviour below, since it decides how the listener
    // is attached.
    auto owner = handler.owner();
    auto behaviour = std::make_shared<Behaviour>(Behaviour{object, std::string(kind), std::move(handler), std::nullopt});
    auto listener = [behaviour](engine::display::Event& e) {
        auto keep = behaviour;  // the handler may dispose the object and with it this listener
        if (auto* touch = dynamic_cast<engine::display::TouchEvent*>(&e)) keep->onTouch(*touch);
    };
    return owner.isSet() ? object->addEventListener(engine::display::TouchEvent::TOUCH, owner, std::move(listener))
                         : object->addEventListener(engine::display::TouchEvent::TOUCH, std::move(listener));
}

void StarEventHelper::removeTouchEventListener(const std::shared_ptr<DisplayObject>& object, std::uint64_t token) {
    // Token 0, which a refused add returns, is ignored here.
    if (object && token) object->removeEventListener(engine::display::TouchEvent::TOUCH, token);
}

}  // namespace zumora::fungame
