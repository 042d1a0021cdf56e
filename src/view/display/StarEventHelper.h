#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/OwnedCall.h"
#include "engine/anim/Scope.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/EventDispatcher.h"
#include "engine/display/TouchEvent.h"

namespace zumora {

// One touch behaviour bound to one object of the GPU tree: the pressable button ("BUTTON":
// shrinks by 0.06 while pressed, fires on a release inside) or a phase filter (the handler
// runs for every touch event of the object with a touch of that phase). The object's touch
// listener keeps the behaviour alive; it goes with the object, or with the handler's scope.
class StarEventHelper : public std::enable_shared_from_this<StarEventHelper> {
public:
    static inline constexpr std::string_view BEGAN = "began";
    static inline constexpr std::string_view ENDED = "ended";
    static inline constexpr std::string_view BUTTON = "BUTTON";

    // The press shrink: an absolute step of the scale, and the press and release tween time.
    static inline constexpr double PRESS_STEP = 0.06;
    static inline constexpr double PRESS_SECONDS = 0.1;

    // A handler with its owner (a scope, or an object held by shared_ptr): it does nothing once
    // the owner is gone, and ending the owner's scope detaches the behaviour.
    using Handler = engine::anim::OwnedCall<void(engine::display::TouchEvent&)>;
    // A handler's identity, for removal: its owner and member function.
    using HandlerKey = engine::display::EventDispatcher::ListenerKey;

    // Attaches one more behaviour; the same handler attached twice runs twice.
    static void addTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                      std::string_view phase, Handler handler);
    // The same under a key (the owner's member function it stands for), so that
    // removeTouchEventListener with that key takes it off.
    static void addTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                      std::string_view phase, HandlerKey key, Handler handler) {
        attach(object, phase, key, std::move(handler));
    }
    // The same with owner->member as the handler, tied to engine::anim::ownerOf(owner) and
    // removable by owner and member.
    template <typename O, typename T>
    static void addTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object,
                                      std::string_view phase, O* owner, void (T::*member)(engine::display::TouchEvent&)) {
        T* self = owner;
        attach(object, phase, HandlerKey::of(self, member),
               Handler(engine::anim::ownerOf(owner), [self, member](engine::display::TouchEvent& e) { (self->*member)(e); }));
    }
    // Detaches every behaviour attached to the object with that handler, and the handler where
    // it was attached directly to the object's touch or trigger event.
    static void removeTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, HandlerKey key);
    template <typename O, typename T>
    static void removeTouchEventListener(const std::shared_ptr<engine::display::DisplayObject>& object, O* owner,
                                         void (T::*member)(engine::display::TouchEvent&)) {
        T* self = owner;
        removeTouchEventListener(object, HandlerKey::of(self, member));
    }

private:
    StarEventHelper(std::weak_ptr<engine::display::DisplayObject> object, std::string phase, Handler handler)
        : target(std::move(object)), phase(std::move(phase)), handler(std::move(handler)) {}
    static void attach(const std::shared_ptr<engine::display::DisplayObject>& object, std::string_view phase,
                       HandlerKey key, Handler handler);
    void onTouch(engine::display::TouchEvent& event);
    void pressTo(double scaleX, double scaleY);
    bool inside(const engine::display::Touch& touch) const;

    std::weak_ptr<engine::display::DisplayObject> target;
    std::string phase;
    Handler handler;
    std::optional<std::pair<double, double>> restingScale;
};

}  // namespace zumora
