/*
 * Drives repeating timers by hand: a manual clock moves in 60 Hz frames and the main timer queue
 * fires what is due. The tests follow timers through start, stop, destroy and the end of the scope
 * that owns them, and check the shared registry through which all can be paused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "modules/fungame/TimerHelper.h"

using zumora::fungame::TimerHelper;

namespace {

class SideGameTimers : public ::testing::Test {
protected:
    // Moves in whole frames and may pass the asked time by one, so the tests count ticks well away
    // from the moment one is due.
    void run(double ms) {
        for (double t = 0; t < ms; t += 1000.0 / 60) {
            clock->advance(1000.0 / 60);
            engine::anim::TimerQueue::main()->update();
        }
    }
    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped{clock};
    engine::anim::Scope level;
};

TEST_F(SideGameTimers, ATimerTicksEveryDelayUntilStoppedAndStartsAFullDelayAgain) {
    int ticks = 0;
    TimerHelper timer(level, 1000, 0, [&] { ++ticks; });
    run(1500);
    EXPECT_EQ(ticks, 0);  // made stopped
    timer.start();
    run(3050);
    EXPECT_EQ(ticks, 3);
    timer.stop();
    run(2000);
    EXPECT_EQ(ticks, 3);
    timer.start();
    // 900 ms is short of the 1000 ms delay; the next 200 make 1100, enough for one tick.
    run(900);
    EXPECT_EQ(ticks, 3);
    run(200);
    EXPECT_EQ(ticks, 4);
}

// The registry holds only timers not yet destroyed: runs that come and go do not pile it up,
// and pausing all stops what lives.
TEST_F(SideGameTimers, DestroyedTimersLeaveTheRegistryAndPauseAllStopsTheLiveOnes) {
    // The counter hides the fixture's run() inside this loop. Finding 3 timers again on each pass
    // shows that the pass before left none.
    for (int run = 0; run < 5; ++run) {
        engine::anim::Scope spawner;
        TimerHelper a(spawner, 2000), b(spawner, 1800), c(spawner, 3000);
        EXPECT_EQ(TimerHelper::registered(), 3u);
        b.destroy();
        EXPECT_EQ(TimerHelper::registered(), 2u);
        EXPECT_FALSE(b.running());
        b.start();  // a destroyed timer stays stopped
        EXPECT_FALSE(b.running());
    }
    EXPECT_EQ(TimerHelper::registered(), 0u);

    int ticks = 0;
    TimerHelper first(level, 500, 0, [&] { ++ticks; }), second(level, 700, 0, [&] { ++ticks; });
    first.start();
    second.start();
    run(800);
    // One tick each, at 500 and 700 ms; the first timer's next would come at 1000.
    EXPECT_EQ(ticks, 2);
    TimerHelper::pauseAllTimers();
    EXPECT_FALSE(first.running());
    EXPECT_FALSE(second.running());
    run(3000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SideGameTimers, ATimerWhoseOwnerEndedTicksNoMore) {
    int ticks = 0;
    std::optional<engine::anim::Scope> owner;
    owner.emplace();
    TimerHelper timer(*owner, 100, 0, [&] { ++ticks; });
    timer.start();
    run(250);
    EXPECT_EQ(ticks, 2);
    // Ends the scope but keeps the object, which is declared before the timer and so outlives it.
    owner->end();
    run(500);
    EXPECT_EQ(ticks, 2);
    TimerHelper::pauseAllTimers();  // walks a registry whose timer's owner is gone
}

}  // namespace
