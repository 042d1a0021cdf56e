#include "view/display/StarEventHelper.h"

#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "view/display/starHelper.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

using engine::display::DisplayObject;

// Where each behaviour sits in its object's listener list, so a handler's behaviours can be
// found again for removal. Entries of objects that are gone are dropped as they are met.
struct Attachment {
    std::weak_ptr<DisplayObject> object;
    StarEventHelper::HandlerKey handler;
    engine::display::EventDispatcher::Token token;
};

std::vector<Attachment>& attachments() {
    static std::vector<Attachment> list;
    return list;
}

}  // namespace

void StarEventHelper::addTouchEventListener(const std::shared_ptr<DisplayObject>& object, std::string_view phase,
                                            Handler handler) {
    attach(object, phase, HandlerKey{}, std::move(handler));
}

void StarEventHelper::attach(const std::shared_ptr<DisplayObject>& object, std::string_view phase, HandlerKey key,
                             Handler handler) {
    if (!object || !handler) return;
    auto owner = handler.owner();
    std::shared_ptr<StarEventHelper> behaviour(new StarEventHelper(object, std::string(phase), std::move(handler)));
    auto listener = [behaviour](engine::display::Event& e) {
        if (auto* touch = dynamic_cast<engine::display::TouchEvent*>(&e)) behaviour->onTouch(*touch);
    };
    // An owned handler's behaviour leaves with its scope; an unowned one stays with the object.
    auto token = owner.isSet() ? object->addEventListener(engine::display::TouchEvent::TOUCH, owner, std::move(listener))
                               : object->addEventListener(engine::display::TouchEvent::TOUCH, std::move(listener));
    if (token == 0) return;
    auto& list = attachments();
    std::erase_if(list, [](const Attachment& a) { return a.object.expired(); });
    list.push_back({object, key, token});
}

void StarEventHelper::removeTouchEventListener(const std::shared_ptr<DisplayObject>& object, HandlerKey key) {
    if (!object) return;
    auto& list = attachments();
    std::erase_if(list, [&](const Attachment& a) {
        auto owner = a.object.lock();
        if (!owner) return true;
        if (owner != object || !(a.handler == key)) return false;
        object->removeEventListener(engine::display::TouchEvent::TOUCH, a.token);
        return true;
    });
    object->removeEventListener(engine::display::TouchEvent::TOUCH, key);
    object->removeEventListener(engine::display::Event::TRIGGERED, key);
}

void StarEventHelper::onTouch(engine::display::TouchEvent& event) {
    auto object = target.lock();
    if (!object) return;
    if (phase != BUTTON) {
        if (event.getTouch(object.get(), phase)) handler(event);
        return;
    }
    auto touch = event.getTouch(object.get());
    if (!touch) return;
    std::string_view now = touch->phase();
    if (now == engine::display::TouchPhase::BEGAN) {
        if (!restingScale) {
            restingScale = std::make_pair(object->scaleX(), object->scaleY());
            // The shrink is about the centre; the position follows the pivot so the button
            // does not jump on its first press.
            double oldX = object->pivotX(), oldY = object->pivotY();
            starHelper::setPivot(object);
            object->setX(object->x() + (object->pivotX() - oldX) * object->scaleX());
            object->setY(object->y() + (object->pivotY() - oldY) * object->scaleY());
        }
        pressTo(restingScale->first - PRESS_STEP, restingScale->second - PRESS_STEP);
    } else if (now == engine::display::TouchPhase::MOVED) {
        if (restingScale && !inside(*touch)) pressTo(restingScale->first, restingScale->second);
    } else if (now == engine::display::TouchPhase::ENDED) {
        if (!inside(*touch)) return;
        if (restingScale) pressTo(restingScale->first, restingScale->second);
        auto keep = shared_from_this();  // the handler may dispose the object and this behaviour
        handler(event);
    }
}

void StarEventHelper::pressTo(double scaleX, double scaleY) {
    auto object = target.lock();
    if (!object) return;
    engine::anim::Juggler::main()
        .tween(object, PRESS_SECONDS)
        ->animate(engine::anim::Property::SCALE_X, scaleX)
        .animate(engine::anim::Property::SCALE_Y, scaleY);
}

// The touch point against the object's own rectangle, both in its parent's coordinates.
bool StarEventHelper::inside(const engine::display::Touch& touch) const {
    auto object = target.lock();
    auto parent = object ? object->parent() : nullptr;
    if (!parent) return false;
    engine::gfx::Point local = parent->globalToLocal({touch.globalX(), touch.globalY()});
    return object->getBounds(parent.get()).contains(local.x, local.y);
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("StarEventHelper", engine::core::RunState::Depth::Game, [] {
        attachments().clear();
    });
}  // namespace

}  // namespace zumora
