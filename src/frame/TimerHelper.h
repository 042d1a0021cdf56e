#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Timer.h"

namespace zumora {

// A repeating plain timer whose tick handler is attached when it is made (the score screen's
// count-up runs on one). It does not start by itself; its owner starts, stops and may detach
// the handler. Plain timers are not held by pausing all tweens.
class TimerHelper {
public:
    // delayMs between ticks, repeatCount ticks (0 for ever), handler run on each tick while
    // owner lives (a screen's scope); once the owner is gone the timer stops for good.
    TimerHelper(const engine::anim::OwnerRef& owner, double delayMs, int repeatCount = 0, std::function<void()> handler = {});
    ~TimerHelper();
    TimerHelper(const TimerHelper&) = delete;
    TimerHelper& operator=(const TimerHelper&) = delete;

    // Starts ticking: the first tick comes one delay from now.
    void start();
    // Stops ticking; the tick count is kept.
    void stop();
    // Detaches the tick handler attached at construction.
    void removeHandler();
    // True while it ticks.
    bool running() const;
    // Ticks so far.
    int currentCount() const;

private:
    std::shared_ptr<engine::anim::Timer> timer;
    engine::anim::Timer::Token tickToken = 0;
    bool hasHandler = false;
};

}  // namespace zumora
