/*
 * Counts ticks against a due time in clock milliseconds and calls the listeners registered for
 * them. start sets the due time and puts the timer on its queue; the queue then calls update once
 * per frame, which dispatches a tick when it is due, and the completion after the last one. The
 * generation counter tells update whether a listener stopped, restarted or reset the timer
 * meanwhile.
 */
#include "engine/anim/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Guarded.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"

namespace engine::anim {
namespace {
double validDelay(double ms) { return std::isfinite(ms) && ms > 0 ? ms : 0; }
}  // namespace

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount, std::shared_ptr<TimerQueue> queue) {
    return std::shared_ptr<Timer>(new Timer(delayMs, repeatCount, queue ? std::move(queue) : TimerQueue::main()));
}

Timer::Timer(double delayMs, int repeatCount, std::shared_ptr<TimerQueue> queue)
    : delayMs(validDelay(delayMs)), repeats(repeatCount > 0 ? repeatCount : 0), queue(queue) {}

// Keeps the tick count: a 3-tick timer that has completed and is started again without reset
// completes after one more tick.
void Timer::start() {
    if (running) return;
    auto q = queue.lock();
    if (!q) {
        core::Trace::once("timer.no-queue", "anim", "timer started after its queue was gone");
        return;
    }
    if (ownerRef.expired()) return;
    running = true;
    ++generation;
    due = core::Clock::current().nowMs() + delayMs;
    startedInFrame = q->frame;
    // A timer stopped and started again before the queue's next compact is still in its list, and
    // must not be listed twice.
    if (!queued) q->enqueue(shared_from_this());
}

void Timer::stop() {
    if (!running) return;
    running = false;
    ++generation;
}

void Timer::reset() {
    stop();
    count = 0;
    ++generation;
}

void Timer::setDelay(double ms) {
    delayMs = validDelay(ms);
    if (running) due = core::Clock::current().nowMs() + delayMs;
}

Timer::Token Timer::addListener(Kind kind, std::function<void()> fn, OwnerRef owner) {
    if (!fn) return 0;
    Token token = nextToken++;
    listeners.push_back({token, kind, std::make_shared<std::function<void()>>(std::move(fn)), std::move(owner)});
    return token;
}

Timer::Token Timer::addTickListener(std::function<void()> fn, OwnerRef owner) {
    return addListener(Kind::TICK, std::move(fn), std::move(owner));
}

Timer::Token Timer::addCompleteListener(std::function<void()> fn, OwnerRef owner) {
    return addListener(Kind::COMPLETE, std::move(fn), std::move(owner));
}

void Timer::removeListener(Token token) {
    std::erase_if(listeners, [&](const Listener& l) { return l.token == token; });
}

void Timer::removeListenersOf(const OwnerRef& owner) {
    std::erase_if(listeners, [&](const Listener& l) { return l.owner.sameAs(owner); });
}

void Timer::removeAllListeners() { listeners.clear(); }

void Timer::dispatch(Kind kind) {
    std::vector<Token> tokens;
    for (const auto& l : listeners)
        if (l.kind == kind) tokens.push_back(l.token);
    // Looked up again for each call: a listener may remove others, or itself.
    for (Token token : tokens) {
        auto it = std::find_if(listeners.begin(), listeners.end(), [&](const Listener& l) { return l.token == token; });
        if (it == listeners.end()) continue;
        if (it->owner.expired()) {
            listeners.erase(it);
            continue;
        }
        // Shares ownership of the function, so a listener that removes itself is not destroyed
        // while it runs.
        auto fn = it->fn;
        guarded("timer listener", [&] { (*fn)(); });
    }
}

void Timer::update(double nowMs, std::uint64_t frame) {
    if (!running) return;
    if (ownerRef.expired()) {
        // Whoever the timer worked for is gone: it stops for good and lets go of its calls.
        running = false;
        ++generation;
        listeners.clear();
        return;
    }
    // A timer restarted by an earlier timer's tick is still visited in this frame; the frame
    // number holds it back.
    if (startedInFrame >= frame || nowMs < due) return;
    auto self = shared_from_this();
    ++count;
    // Moved on before the listeners run, so a setDelay or restart from one of them stands. With
    // delay 100 and due 1000, a frame at 1030 sets 1100; a frame at 1250 also gets 1100, already
    // past, and so sets 1350.
    due += delayMs;
    if (due <= nowMs) due = nowMs + delayMs;
    const auto before = generation;
    dispatch(Kind::TICK);
    if (running && before == generation && repeats > 0 && count >= repeats) {
        // Cleared before the completion listeners run, so one of them can start the timer again.
        running = false;
        ++generation;
        dispatch(Kind::COMPLETE);
    }
}

}  // namespace engine::anim
