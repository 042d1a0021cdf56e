#include "engine/anim/ClockItem.h"

#include <cmath>

namespace engine::anim {

void ClockItem::advanceTime(double seconds) {
    if (paused || isDone() || !(seconds >= 0.0) || std::isinf(seconds)) return;
    if (ownerRef.expired() || tie.expired()) {
        // The object it belonged to is gone: nothing left to move or to tell.
        kill();
        return;
    }
    step(seconds);
}

void ClockItem::kill() {
    if (isDone()) return;
    current = State::KILLED;
    completeFn = nullptr;
}

void ClockItem::killOwnedBy(const OwnerRef& target) {
    if (ownerRef.sameAs(target) || tie.sameAs(target)) kill();
}

void ClockItem::runCompletion() {
    if (current != State::COMPLETED || completionRan) return;
    completionRan = true;
    if (ownerRef.expired() || tie.expired()) {
        // Its owner went in the same frame, after the item's last step.
        completeFn = nullptr;
        return;
    }
    auto fn = std::move(completeFn);
    completeFn = nullptr;
    if (fn) fn();
}

}  // namespace engine::anim
