#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/LiveList.h"
#include "engine/anim/OwnerRef.h"
#include "engine/anim/Timer.h"

namespace engine::anim {

// The plain timers of the game, advanced once per frame by the frame loop with the
// clock's time, before the animation clock (see Juggler for the frame order). Nothing
// here is held by pausing all tweens.
class TimerQueue : public std::enable_shared_from_this<TimerQueue>, private LiveList<TimerQueue> {
public:
    // A new, independent queue.
    static std::shared_ptr<TimerQueue> create();
    // The game's queue, advanced by the frame loop.
    static const std::shared_ptr<TimerQueue>& main();
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // A one-shot timer that calls fn after this many milliseconds; with an owner, nothing
    // happens once the owner is gone. Stop the returned timer to cancel.
    std::shared_ptr<Timer> delayedCall(double delayMs, std::function<void()> fn, OwnerRef owner = {});

    // Runs the ticks due at nowMs (the time of engine::core::Clock::current()).
    void update(double nowMs);
    // Runs the ticks due at the current clock time.
    void update();

    // Stops the timers tied to the target and removes the target's listeners.
    void cancelOwnedBy(const OwnerRef& target);
    // For dispose: cancelOwnedBy on every queue.
    static void cancelEverywhere(const OwnerRef& target);
    // Stops every timer of this queue and drops its listeners (the run's reset).
    void stopAll();

    // The clock time at which the next running timer is due; nothing when none runs.
    std::optional<double> nextDueMs() const;
    // Timers running on this queue.
    std::size_t size() const;

private:
    friend class Timer;
    friend class LiveList<TimerQueue>;
    TimerQueue() = default;
    void enqueue(std::shared_ptr<Timer> timer);
    void compact();

    std::vector<std::shared_ptr<Timer>> timers;
    std::uint64_t frame = 0;
    int updating = 0;
};

}  // namespace engine::anim
