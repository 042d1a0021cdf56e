#pragma once
#include <functional>
#include <memory>

#include "engine/anim/ClockItem.h"

namespace engine::anim {

// A call made after a delay on the tween clock: held by pauseAll, cancelled by killAll
// and by killing its owner's tweens. A delay of 0 calls on the next advance, never at once.
class DelayedCall final : public ClockItem {
public:
    // A call after this many seconds; with an owner, it is dropped once the owner is gone.
    static std::shared_ptr<DelayedCall> create(double seconds, std::function<void()> fn, OwnerRef owner = {});

    double totalDuration() const override { return delaySeconds; }
    // Waiting shows nothing.
    bool ambient() const override { return true; }
    // Seconds until the call.
    double remaining() const { return delaySeconds > elapsed ? delaySeconds - elapsed : 0.0; }

protected:
    void step(double seconds) override;

private:
    DelayedCall(double seconds, std::function<void()> fn, OwnerRef owner);

    double delaySeconds;
    double elapsed = 0;
};

}  // namespace engine::anim
