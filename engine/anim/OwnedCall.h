#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/anim/OwnerRef.h"
#include "engine/core/Trace.h"

namespace engine::anim {

template <typename Signature>
class OwnedCall;

// A callback together with its owner (a scope, or any object held by shared_ptr): calling it
// does nothing once the owner is gone, and the owner is held alive while it runs. Ending the
// owner's scope drops the callback at once, with whatever it captured. Made without an owner
// (an empty pointer, weak_from_this() in a constructor) it never runs and says so once in the
// trace; a call that deliberately reaches no object is made with unowned().
template <typename... Args>
class OwnedCall<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    // Nothing to call.
    OwnedCall() = default;
    // fn, for as long as owner lives.
    template <typename F>
        requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, OwnedCall>)
    OwnedCall(OwnerRef owner, F&& fn) : ownerRef(std::move(owner)) {
        Function f(std::forward<F>(fn));
        if (!f) return;
        if (!ownerRef.isSet()) {
            core::Trace::once("call.no-owner", "anim", "a callback was given no owner and will not run");
            return;
        }
        cell = std::make_shared<Cell>(Cell{std::move(f)});
        ownerRef.onEnd([weak = std::weak_ptr<Cell>(cell)] {
            if (auto c = weak.lock()) c->fn = nullptr;
        }, cell);
    }
    // A call that belongs to no object (a static function, a test's recorder).
    static OwnedCall unowned(Function fn) {
        OwnedCall call;
        if (fn) call.cell = std::make_shared<Cell>(Cell{std::move(fn)});
        call.free = true;
        return call;
    }

    // True while there is something to call and its owner lives.
    explicit operator bool() const { return cell && cell->fn && (free || !ownerRef.expired()); }
    // Calls it, unless its owner is gone.
    void operator()(Args... args) const {
        if (!*this) return;
        auto pin = ownerRef.lock();  // the owner outlives the call, even when it ends its scope
        auto fn = cell->fn;          // the call may drop itself while it runs
        fn(std::forward<Args>(args)...);
    }
    // The owner (unset for an unowned call).
    const OwnerRef& owner() const { return ownerRef; }

private:
    struct Cell {
        Function fn;
    };
    std::shared_ptr<Cell> cell;
    OwnerRef ownerRef;
    bool free = false;
};

}  // namespace engine::anim
