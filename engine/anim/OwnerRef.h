#pragma once
#include <memory>

namespace engine::anim {

// Who a tween, delayed call, timer or listener belongs to, held weakly: the thing
// must never keep a disposed view alive, and must still be recognised (for "kill the
// tweens of this object") after the view is gone. Identity is the shared object itself,
// so any shared_ptr to the same object (base or derived) names the same owner.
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

    // True when an owner was given.
    bool isSet() const { return set; }
    // True when an owner was given and it no longer exists.
    bool expired() const { return set && ref.expired(); }
    // The owner while it lives (empty when gone or never given).
    std::shared_ptr<void> lock() const { return ref.lock(); }
    // True when both name the same, given owner (living or not).
    bool sameAs(const OwnerRef& other) const {
        return set && other.set && !ref.owner_before(other.ref) && !other.ref.owner_before(ref);
    }
    // Orders owners by identity, so they can key a map.
    bool before(const OwnerRef& other) const { return ref.owner_before(other.ref); }

private:
    std::weak_ptr<void> ref;
    bool set = false;
};

}  // namespace engine::anim
