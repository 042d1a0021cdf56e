#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/EventDispatcher.h"

namespace zumora {

// Press and release listeners on objects of the classic layer (the number-line guides use
// them); the first finger reaches the classic layer as its pointer.
class TouchEventHelper {
public:
    TouchEventHelper() = delete;

    using Callback = engine::display::EventDispatcher::Listener;
    using Key = engine::display::EventDispatcher::ListenerKey;

    // The callback runs when the pointer is pressed over the object.
    static void addTouchBeginEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, Key key,
                                           Callback callback);
    // The callback runs when the pointer is released over the object, wherever it was pressed.
    static void addTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, Key key,
                                         Callback callback);
    // Removes that release callback; nothing when it is not attached.
    static void removeTouchEndEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, Key key);
};

}  // namespace zumora
