#pragma once
#include <functional>
#include <memory>

#include "engine/anim/OwnerRef.h"
#include "engine/anim/Timer.h"

namespace zumora::fungame {

// The side game's repeating timer (the spawner's three ticks run on it). Every live timer is
// in one registry, so a held level stops them all at once; a timer leaves the registry when
// it is destroyed, so the registry holds only the timers of the level that runs.
class TimerHelper {
public:
    // delayMs between ticks, repeatCount ticks (0 for ever), handler run on each tick while
    // owner lives; once the owner is gone the timer stops for good. Made stopped.
    TimerHelper(const engine::anim::OwnerRef& owner, double delayMs, int repeatCount = 0,
                std::function<void()> handler = {});
    ~TimerHelper();
    TimerHelper(const TimerHelper&) = delete;
    TimerHelper& operator=(const TimerHelper&) = delete;

    // Starts ticking: the first tick comes one delay from now.
    void start();
    void stop();
    bool running() const;
    // Stops for good, drops the handler and leaves the registry.
    void destroy();

    // Stops every timer of the registry, in the order they were made.
    static void pauseAllTimers();
    // Timers in the registry (made and not yet destroyed).
    static std::size_t registered();

private:
    std::shared_ptr<engine::anim::Timer> timer;
};

}  // namespace zumora::fungame
