/*
 * Registers the caller's press and release callbacks as mouse-down and mouse-up listeners, with a
 * null object ignored. The key given when a release callback is added is what its removal has to
 * pass again, together with the same object, for the dispatcher to find it.
 */
#include "view/display/TouchEventHelper.h"

#include "engine/display/MouseEvent.h"

namespace zumora {

void TouchEventHelper::addTouchBeginEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, Key key,
                                                  Callback callback) {
    if (object) object->addEventListener(engine::display::MouseEvent::MOUSE_DOWN, key, std::move(callback));
}

void TouchEventHelper::addTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, Key key,
                                                Callback callback) {
    if (object) object->addEventListener(engine::display::MouseEvent::MOUSE_UP, key, std::move(callback));
}

void TouchEventHelper::removeTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                                   Key key) {
    if (object) object->removeEventListener(engine::display::MouseEvent::MOUSE_UP, key);
}

}  // namespace zumora
