#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/anim/OwnerRef.h"
#include "engine/core/LiveCount.h"

namespace engine::anim {

// The lifetime of a screen, a view or an overlay: everything that calls back later is tied
// to it (pass the scope where an OwnerRef is taken). Ending it kills the tweens and delayed
// calls tied to it on every clock, stops its timers on every queue, runs the undo steps that
// registrations left with it (listeners detached, requests cancelled, the view disposed) and
// drops every OwnedCall made with it, so what they captured is freed at once. From then on
// nothing tied to it runs. An ended scope stays ended.
class Scope : public core::LiveCounted<Scope> {
public:
    Scope();
    // Ends the scope.
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Ends the scope (idempotent). Safe from inside one of its own callbacks: the holder
    // stays alive until that callback returns.
    void end();
    // True once ended, or once the object holding it is gone.
    bool hasEnded() const { return OwnerRef(*this).expired(); }
    // The scope as an owner.
    OwnerRef owner() const { return OwnerRef(*this); }
    // Runs undo once when the scope ends (at once when it has ended).
    void onEnd(std::function<void()> undo) const { owner().onEnd(std::move(undo)); }
    // The object that holds the scope: kept alive while a callback of the scope runs, and once
    // it is gone the scope counts as ended. The first non-empty holder is kept.
    void setHolder(const std::weak_ptr<void>& holder);

private:
    friend class OwnerRef;
    std::shared_ptr<detail::Lifetime> life;
};

// The one base of whatever owns a scope: every mediator, and the views and overlays that
// register callbacks (engine::display::ScopedContainer). The facade ends a mediator's scope
// when it removes the mediator; dispose ends a view's.
class Scoped {
public:
    virtual ~Scoped() = default;
    // The scope; held by the object it names once that object is held by a shared_ptr.
    Scope& scope() {
        if (auto h = scopeHolder(); !h.expired()) lifetime.setHolder(h);
        return lifetime;
    }

protected:
    Scoped() = default;
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    // The object itself, held weakly (empty until it is held by a shared_ptr).
    virtual std::weak_ptr<void> scopeHolder() = 0;

private:
    Scope lifetime;
};

// The owner an object's own callbacks (its member functions) are tied to: its scope when it
// has one, else the object itself, held weakly. An object that is neither scoped nor held by a
// shared_ptr cannot be an owner: that does not build. Unset while such an object is not held
// by a shared_ptr yet (in its constructor): registrations refuse it.
template <typename T>
OwnerRef ownerOf(T* object) {
    if constexpr (std::is_base_of_v<Scoped, T>) {
        return object->scope();
    } else {
        static_assert(requires { object->weak_from_this(); },
                      "a callback's owner must own a scope or be held by shared_ptr");
        return OwnerRef(object->weak_from_this());
    }
}

}  // namespace engine::anim
