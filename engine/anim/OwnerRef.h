#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine::anim {

class Scope;

namespace detail {
// What stands behind a Scope: whether it has ended, the object that holds it, and the steps
// that undo what was tied to it.
struct Lifetime {
    struct Undo {
        std::weak_ptr<void> alive;  // the step is skipped once this is gone (when watched)
        bool watched = false;
        std::function<void()> fn;
    };
    bool ended = false;
    bool held = false;
    std::weak_ptr<void> holder;
    std::vector<Undo> undo;
    std::size_t sweepAt = 64;
};
}  // namespace detail

// Who a tween, delayed call, timer or listener belongs to, held weakly: the thing
// must never keep a disposed view alive, and must still be recognised (for "kill the
// tweens of this object") after the view is gone. Identity is the shared object itself,
// so any shared_ptr to the same object (base or derived) names the same owner. A scope
// (see Scope) is an owner too: it counts as gone once it has ended.
class OwnerRef {
public:
    // No owner: matches nothing and never expires.
    OwnerRef() = default;
    // The owner held by this shared pointer (an empty pointer gives no owner).
    template <typename T>
    OwnerRef(const std::shared_ptr<T>& owner) : ref(owner), set(owner != nullptr) {}
    // The owner held by this weak pointer (an empty pointer gives no owner).
    template <typename T>
    OwnerRef(const std::weak_ptr<T>& owner)
        : ref(owner), set(owner.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(owner)) {}
    // The scope as an owner (see Scope).
    OwnerRef(const Scope& scope);

    // True when an owner was given.
    bool isSet() const { return set; }
    // True when an owner was given and it no longer exists (a scope: it has ended, or the
    // object holding it is gone).
    bool expired() const {
        if (!set) return false;
        if (auto l = life.lock()) return l->ended || (l->held && l->holder.expired());
        return ref.expired();
    }
    // The owner while it lives, to hold it alive during a call (empty when gone or never
    // given). For a scope that is the object holding it.
    std::shared_ptr<void> lock() const {
        if (auto l = life.lock()) {
            if (l->ended) return {};
            return l->held ? l->holder.lock() : std::shared_ptr<void>(l);
        }
        return ref.lock();
    }
    // True when both name the same, given owner (living or not).
    bool sameAs(const OwnerRef& other) const {
        return set && other.set && !ref.owner_before(other.ref) && !other.ref.owner_before(ref);
    }
    // Orders owners by identity, so they can key a map.
    bool before(const OwnerRef& other) const { return ref.owner_before(other.ref); }

    // When the owner is a living scope, runs undo once when it ends, unless alive (when
    // given) is gone by then; true when the step was kept. Other owners keep no steps: what
    // they own notices they are gone when it next would run. A scope that has already ended
    // runs undo at once.
    bool onEnd(std::function<void()> undo, std::weak_ptr<void> alive = {}) const;

private:
    std::weak_ptr<void> ref;
    std::weak_ptr<detail::Lifetime> life;  // set when the owner is a scope
    bool set = false;
};

}  // namespace engine::anim
