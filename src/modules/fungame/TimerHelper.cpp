/*
 * Wraps an engine timer and notes it in one shared list, so that a single call can stop every
 * timer still alive. The list holds weak references and keeps no timer alive by itself;
 * construction adds an entry and destroy() takes it out.
 */
#include "modules/fungame/TimerHelper.h"

#include <algorithm>
#include <vector>

#include "engine/core/RunState.h"

namespace zumora::fungame {

namespace {

std::vector<std::weak_ptr<engine::anim::Timer>>& arrTimers() {
    static std::vector<std::weak_ptr<engine::anim::Timer>> timers;
    return timers;
}

// Evaluated for its side effect: it registers the clearing of the list with RunState. Only the
// weak entries go; the timers stay with their helpers.
[[maybe_unused]] const bool registryReset = engine::core::RunState::add(
    "side-game timers", engine::core::RunState::Depth::Game, [] { arrTimers().clear(); });

}  // namespace

TimerHelper::TimerHelper(const engine::anim::OwnerRef& owner, double delayMs, int repeatCount,
                         std::function<void()> handler)
    : timer(engine::anim::Timer::create(delayMs, repeatCount)) {
    timer->setOwner(owner);
    if (handler) timer->addTickListener(std::move(handler), owner);
    arrTimers().push_back(timer);
}

TimerHelper::~TimerHelper() { destroy(); }

void TimerHelper::start() {
    if (timer) timer->start();
}

void TimerHelper::stop() {
    if (timer) timer->stop();
}

bool TimerHelper::running() const { return timer && timer->isRunning(); }

void TimerHelper::destroy() {
    if (!timer) return;
    timer->stop();
    timer->removeAllListeners();
    auto& all = arrTimers();
    // Expired entries are swept in the same pass. The comparison needs timer, so it is reset only
    // afterwards.
    std::erase_if(all, [this](const std::weak_ptr<engine::anim::Timer>& t) {
        auto live = t.lock();
        return !live || live == timer;
    });
    timer.reset();
}

void TimerHelper::pauseAllTimers() {
    for (const auto& t : arrTimers())
        if (auto live = t.lock()) live->stop();
}

std::size_t TimerHelper::registered() {
    auto& all = arrTimers();
    std::erase_if(all, [](const std::weak_ptr<engine::anim::Timer>& t) { return t.expired(); });
    return all.size();
}

}  // namespace zumora::fungame
