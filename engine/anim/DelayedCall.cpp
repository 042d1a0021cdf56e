/*
 * Adds up clock time until the delay is reached, then only marks the item completed; the stored
 * function runs later, when the clock calls runCompletion().
 */
#include "engine/anim/DelayedCall.h"

#include <cmath>

namespace engine::anim {

std::shared_ptr<DelayedCall> DelayedCall::create(double seconds, std::function<void()> fn, OwnerRef owner) {
    return std::shared_ptr<DelayedCall>(new DelayedCall(seconds, std::move(fn), std::move(owner)));
}

// A negative, NaN or infinite delay becomes 0.
DelayedCall::DelayedCall(double seconds, std::function<void()> fn, OwnerRef owner)
    : ClockItem(std::move(owner)), delaySeconds(std::isfinite(seconds) && seconds > 0 ? seconds : 0) {
    setCompletion(std::move(fn));
}

void DelayedCall::step(double seconds) {
    markRunning();
    elapsed += seconds;
    if (elapsed >= delaySeconds) markCompleted();
}

}  // namespace engine::anim
