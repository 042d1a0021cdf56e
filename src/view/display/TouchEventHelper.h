#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/EventDispatcher.h"
#include "engine/display/MouseEvent.h"

namespace zumora {

// Press and release listeners on objects of the classic layer (the number-line guides use
// them); the first finger reaches the classic layer as its pointer.
class TouchEventHelper {
public:
    TouchEventHelper() = delete;

    // owner->member runs when the pointer is pressed over the object; it is tied to
    // engine::anim::ownerOf(owner) (nothing once that is gone).
    template <typename O, typename T, typename E>
    static void addTouchBeginEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, O* owner,
                                           void (T::*member)(E&)) {
        T* self = owner;
        if (object) object->addEventListener(engine::display::MouseEvent::MOUSE_DOWN, self, member);
    }
    // owner->member runs when the pointer is released over the object, wherever it was pressed.
    template <typename O, typename T, typename E>
    static void addTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, O* owner,
                                         void (T::*member)(E&)) {
        T* self = owner;
        if (object) object->addEventListener(engine::display::MouseEvent::MOUSE_UP, self, member);
    }
    // Removes that release handler; nothing when it is not attached.
    template <typename O, typename T, typename E>
    static void removeTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, O* owner,
                                            void (T::*member)(E&)) {
        T* self = owner;
        if (object) object->removeEventListener(engine::display::MouseEvent::MOUSE_UP, self, member);
    }
};

}  // namespace zumora
