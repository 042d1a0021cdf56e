/*
 * Holds the running timers and gives each one an update per frame. Timers enter the list through
 * Timer::start and are only marked when they stop; compact takes them out later, never while an
 * update is walking the list. Cancelling walks a copy of the list, so it may be called from a
 * tick.
 */
#include "engine/anim/TimerQueue.h"

#include <algorithm>

#include "engine/anim/Guarded.h"
#include "engine/core/Clock.h"
#include "engine/core/RunState.h"

namespace engine::anim {
std::shared_ptr<TimerQueue> TimerQueue::create() { return std::shared_ptr<TimerQueue>(new TimerQueue()); }

const std::shared_ptr<TimerQueue>& TimerQueue::main() {
    static std::shared_ptr<TimerQueue> queue = create();
    return queue;
}

namespace {
[[maybe_unused]] const bool queueReset =
    core::RunState::add("engine timer queue", core::RunState::Depth::Engine,
                        [] { TimerQueue::main()->stopAll(); });
}  // namespace

void TimerQueue::stopAll() {
    auto list = timers;
    for (auto& timer : list) {
        timer->stop();
        timer->removeAllListeners();
    }
    compact();
}

std::shared_ptr<Timer> TimerQueue::delayedCall(double delayMs, std::function<void()> fn, OwnerRef owner) {
    // One tick, with fn as the completion listener, so fn runs once the timer has already stopped.
    // With an owner that is gone, start does nothing and a stopped timer is returned.
    auto timer = Timer::create(delayMs, 1, shared_from_this());
    timer->setOwner(std::move(owner));
    timer->addCompleteListener(std::move(fn));
    timer->start();
    return timer;
}

void TimerQueue::enqueue(std::shared_ptr<Timer> timer) {
    timer->queued = true;
    timers.push_back(std::move(timer));
}

void TimerQueue::update(double nowMs) {
    // Pinned: a tick may drop the last outside reference to this queue.
    auto self = weak_from_this().lock();
    ++frame;
    // A counter, not a flag, because a tick may call update again: the inner call must not compact
    // the list under the outer loop.
    ++updating;
    // Timers started by a tick wait for a later frame: only those queued now are visited.
    const std::size_t n = timers.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto timer = timers[i];
        if (timer->running) guarded("timer", [&] { timer->update(nowMs, frame); });
    }
    --updating;
    compact();
}

void TimerQueue::update() { update(core::Clock::current().nowMs()); }

void TimerQueue::cancelOwnedBy(const OwnerRef& target) {
    if (!target.isSet()) return;
    auto list = timers;
    for (auto& timer : list) {
        if (timer->owner().sameAs(target)) {
            timer->stop();
            timer->removeAllListeners();
        } else {
            timer->removeListenersOf(target);
        }
    }
    compact();
}

void TimerQueue::cancelEverywhere(const OwnerRef& target) {
    forEachLive([&](TimerQueue& q) { q.cancelOwnedBy(target); });
}

void TimerQueue::compact() {
    if (updating > 0) return;
    // Moved out first: a dropped timer's end may come back to this queue.
    std::vector<std::shared_ptr<Timer>> kept, dropped;
    for (auto& t : timers) {
        // Lets a later start put the timer on the list again.
        if (!t->running) t->queued = false;
        (t->running ? kept : dropped).push_back(std::move(t));
    }
    // The list is whole again before dropped goes out of scope and releases its timers.
    timers = std::move(kept);
}

std::optional<double> TimerQueue::nextDueMs() const {
    std::optional<double> next;
    for (const auto& t : timers) {
        // Timers stopped since the last compact may still be listed, so running is checked.
        if (t->running && (!next || t->due < *next)) next = t->due;
    }
    return next;
}

std::size_t TimerQueue::size() const {
    return static_cast<std::size_t>(std::count_if(timers.begin(), timers.end(), [](const auto& t) { return t->running; }));
}

}  // namespace engine::anim
