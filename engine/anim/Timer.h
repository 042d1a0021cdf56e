#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/OwnerRef.h"
#include "engine/core/LiveCount.h"

namespace engine::anim {

class TimerQueue;

// A plain timer: ticks every delay milliseconds while running, repeatCount times
// (0 = for ever), then completes and stops. It runs on its TimerQueue, not on the tween
// clock, so pausing all tweens does not hold it.
//
// Rules the game relies on: start() waits a full delay before the first tick, also after
// a stop (a stopped interval does not remember the part it had run); a timer ticks at most
// once per frame, and a frame that ran long does not bring a burst of ticks: the next tick
// is one delay after the last due time, or one delay after this frame when the timer fell
// a whole delay behind; a timer started during a frame ticks on a later frame, even with
// a delay of 0.
class Timer : public std::enable_shared_from_this<Timer>, public core::LiveCounted<Timer> {
public:
    using Token = std::uint64_t;

    // A stopped timer on the given queue (the game's queue when none is given).
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 0,
                                         std::shared_ptr<TimerQueue> queue = nullptr);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts counting a full delay from now; nothing if already running.
    void start();
    // Stops without clearing the tick count.
    void stop();
    // Stops and clears the tick count.
    void reset();

    // True between start() and stop() or the last tick.
    bool isRunning() const { return running; }
    // Ticks since the last reset.
    int currentCount() const { return count; }
    // Ticks before completion; 0 for ever.
    int repeatCount() const { return repeats; }
    // Sets the number of ticks before completion (0 for ever).
    void setRepeatCount(int ticks) { repeats = ticks > 0 ? ticks : 0; }
    // Milliseconds between ticks.
    double delay() const { return delayMs; }
    // Changes the delay; a running timer starts a full new delay from now.
    void setDelay(double ms);

    // Calls fn on every tick. With an owner, the listener is dropped once the owner is gone.
    Token addTickListener(std::function<void()> fn, OwnerRef owner = {});
    // Calls fn when the last tick of a counted timer has run.
    Token addCompleteListener(std::function<void()> fn, OwnerRef owner = {});
    // Removes one listener (safe during a tick; a removed listener is not called).
    void removeListener(Token token);
    // Removes every listener of this owner.
    void removeListenersOf(const OwnerRef& owner);
    // Removes every listener.
    void removeAllListeners();
    // Ties the timer to an owner: once the owner is gone the timer stops for good.
    void setOwner(OwnerRef owner) { ownerRef = std::move(owner); }
    // The owner the timer is tied to (may be unset).
    const OwnerRef& owner() const { return ownerRef; }

private:
    friend class TimerQueue;
    Timer(double delayMs, int repeatCount, std::shared_ptr<TimerQueue> queue);
    enum class Kind { TICK, COMPLETE };
    struct Listener {
        Token token;
        Kind kind;
        std::shared_ptr<std::function<void()>> fn;
        OwnerRef owner;
    };
    Token addListener(Kind kind, std::function<void()> fn, OwnerRef owner);
    void dispatch(Kind kind);
    // Called by the queue once per frame while running.
    void update(double nowMs, std::uint64_t frame);

    double delayMs;
    int repeats;
    std::weak_ptr<TimerQueue> queue;
    OwnerRef ownerRef;
    bool running = false;
    bool queued = false;
    int count = 0;
    double due = 0;
    std::uint64_t startedInFrame = 0;
    std::uint64_t generation = 0;  // bumped by start/stop/reset, so a tick sees changes made by its listeners
    std::vector<Listener> listeners;
    Token nextToken = 1;
};

}  // namespace engine::anim
