#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/anim/OwnedCall.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/TouchEvent.h"

namespace zumora::fungame {

// The side game's touch behaviours on a display object: the pressed button ("BUTTON": shrinks
// by 0.03 in 0.1 s while pressed, comes back when the touch leaves it or ends, and calls the
// handler on a touch ended inside it) and the phase filter BEGAN (the handler runs whenever a
// touch on the object begins). Both bounds tests take the touch point in the coordinates of
// the object's parent. A behaviour lives as long as its object and its handler's owner; the
// press animations run on the side game's tween clock, so a held level does not stop them.
class StarEventHelper {
public:
    static inline constexpr std::string_view BUTTON = "BUTTON";
    static inline constexpr std::string_view BEGAN = "began";
    static inline constexpr double PRESS_STEP = 0.03;
    static inline constexpr double PRESS_SECONDS = 0.1;

    // A handler with its owner (a scope, or an object held by shared_ptr).
    using Handler = engine::anim::OwnedCall<void(engine::display::TouchEvent&)>;

    // Attaches one behaviour; nothing for an empty object or handler. The returned token
    // detaches it (removeTouchEventListener).
    static std::uint64_t addTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                               std::string_view kind, Handler handler);
    static void removeTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                         std::uint64_t token);
};

}  // namespace zumora::fungame
