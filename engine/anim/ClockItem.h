#pragma once
#include <functional>

#include "engine/anim/Animatable.h"
#include "engine/anim/OwnerRef.h"
#include "engine/core/LiveCount.h"

namespace engine::anim {

// What tweens, delayed calls and timelines share on the tween clock: they can be paused,
// killed, and they end either completed (their completion step runs once, run by whoever
// advances them after taking them off their list) or killed (it never runs).
class ClockItem : public Animatable, public core::LiveCounted<ClockItem> {
public:
    enum class State { PENDING, RUNNING, COMPLETED, KILLED };

    // Advances the item unless it is paused or has ended.
    void advanceTime(double seconds) final;

    // Holds the item where it is until resume().
    void pause() { paused = true; }
    // Lets a paused item go on.
    void resume() { paused = false; }
    // True while held.
    bool isPaused() const { return paused; }

    // Ends the item at once without its completion step (idempotent).
    virtual void kill();
    // Kills the item if it belongs to this owner or is tied to it; a timeline also looks among
    // its children.
    virtual void killOwnedBy(const OwnerRef& target);
    // Ties the item to a scope (or any owner) besides the object it moves: once that is gone
    // the item ends without its completion step, and ending the scope kills it.
    void tieTo(OwnerRef scope) { tie = std::move(scope); }

    // Runs the completion step once, if the item has completed. The clock calls it after
    // the item has left its list, so the step may start tweens or dispose the target.
    void runCompletion();

    State state() const { return current; }
    // True once completed or killed.
    bool isDone() const { return current == State::COMPLETED || current == State::KILLED; }
    // The object this item belongs to (kill by target); may be unset.
    const OwnerRef& owner() const { return ownerRef; }
    // Seconds from the first advance to the natural end, delays and repeats included
    // (infinite for endless repeats). Timelines place their children with it.
    virtual double totalDuration() const = 0;

protected:
    explicit ClockItem(OwnerRef owner) : ownerRef(std::move(owner)) {}
    // The item's own work for one advance; it calls markCompleted() at its natural end.
    virtual void step(double seconds) = 0;
    void markRunning() { if (current == State::PENDING) current = State::RUNNING; }
    void markCompleted() { if (!isDone()) current = State::COMPLETED; }
    // The step that runs once when the item completes (a delayed call's call).
    void setCompletion(std::function<void()> fn) { completeFn = std::move(fn); }

private:
    OwnerRef ownerRef;
    OwnerRef tie;
    State current = State::PENDING;
    bool paused = false;
    bool completionRan = false;
    std::function<void()> completeFn;
};

}  // namespace engine::anim
