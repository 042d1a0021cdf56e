/*
 * Checks the answer timer and the TimerHelper count-ups against a manual clock, so that elapsed
 * time is exact and no test really waits. Each simulated frame moves the clock, then updates the
 * timer queue, then the juggler, and the expected tick counts depend on that frame-wise stepping.
 * GamePlayTimer is static and starts from zero through startTimer, while a TimerHelper is tied to
 * the scope of its screen and falls silent when that scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "frame/GamePlayTimer.h"
#include "frame/TimerHelper.h"

using zumora::GamePlayTimer;
using zumora::TimerHelper;

namespace {

// Runs frames of 60 Hz on a manual clock, plain timers first as the frame loop does.
class FrameClock : public ::testing::Test {
protected:

    // Moves on in whole frames and shortens the last one, so the clock lands on the requested
    // time. The 1e-9 margin keeps a rounding remainder from causing one more, nearly empty frame,
    // which could add a tick.
    void run(double ms, double frameMs = 1000.0 / 60.0) {
        double end = clock->nowMs() + ms;
        while (clock->nowMs() + 1e-9 < end) {
            clock->advance(std::min(frameMs, end - clock->nowMs()));
            engine::anim::TimerQueue::main()->update();
            engine::anim::Juggler::main().advanceTime(frameMs / 1000);
        }
    }

    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    // Makes the manual clock the current one for the length of the test. Members are initialised
    // in order of declaration, so it must stay below the clock it is given.
    engine::core::ScopedClock scoped{clock};
    // The scope of the screen that owns the count-ups.
    engine::anim::Scope scope;
};

TEST_F(FrameClock, AnswerTimeCountsTenthsOfTicking) {
    GamePlayTimer::startTimer();
    run(2350);
    // 2350 ms holds 23 full tenths; the 50 ms left over do not count. The value is a sum of
    // tenths, hence the tolerance and the rounding in the next check.
    EXPECT_NEAR(GamePlayTimer::time, 2.3, 1e-9);
    EXPECT_EQ(std::round(GamePlayTimer::time * 10) / 10, 2.3);
}

TEST_F(FrameClock, PausedTimeIsNeverCountedAndResumeWaitsAFullInterval) {
    GamePlayTimer::startTimer();
    run(1050);
    double before = GamePlayTimer::time;
    EXPECT_NEAR(before, 1.0, 1e-9);
    GamePlayTimer::pauseTimer();
    run(5000);
    EXPECT_EQ(GamePlayTimer::time, before);
    GamePlayTimer::resumeTimer();
    // 90 ms is short of a full interval, and the 20 after it pass 100. Had the 50 ms from before
    // the pause been kept, a tick would already show here.
    run(90);
    EXPECT_EQ(GamePlayTimer::time, before);  // the half interval run before the pause is lost
    run(20);
    EXPECT_NEAR(GamePlayTimer::time, before + 0.1, 1e-9);
}

TEST_F(FrameClock, PauseAllTweensDoesNotHoldTheAnswerTimer) {
    GamePlayTimer::startTimer();
    // Pausing the juggler holds tweens, but the answer time must run on: 1010 ms still gives ten
    // tenths.
    engine::anim::Juggler::main().pauseAll();
    run(1010);
    engine::anim::Juggler::main().resumeAll();
    EXPECT_NEAR(GamePlayTimer::time, 1.0, 1e-9);
}

TEST_F(FrameClock, StartAgainCountsFromZero) {
    GamePlayTimer::pauseTimer();  // before the first start: nothing
    GamePlayTimer::resumeTimer();
    EXPECT_EQ(GamePlayTimer::time, 0);
    GamePlayTimer::startTimer();
    run(500);
    // Starting while already running drops the 0.5 s counted so far; the 310 ms after it give 0.3.
    GamePlayTimer::startTimer();
    EXPECT_EQ(GamePlayTimer::time, 0);
    run(310);
    EXPECT_NEAR(GamePlayTimer::time, 0.3, 1e-9);
}

TEST_F(FrameClock, TimerHelperTicksOnlyWhenStartedAndAtMostOncePerFrame) {
    int ticks = 0;
    TimerHelper countUp(scope, 1, 0, [&] { ++ticks; });
    run(100);
    EXPECT_EQ(ticks, 0);
    countUp.start();
    // Ten frames of about 16.7 ms give ten ticks, not the 166 that the 1 ms interval would allow.
    // The single 500 ms frame below adds just one more.
    run(1000.0 / 60.0 * 10);
    EXPECT_EQ(ticks, 10);  // a 1 ms count-up advances one step per frame, never a burst
    run(500, 500);         // one long frame
    EXPECT_EQ(ticks, 11);
    countUp.stop();
    run(100);
    EXPECT_EQ(ticks, 11);
}

TEST_F(FrameClock, TimerHelperWithARepeatCountStopsAndCanLoseItsHandler) {
    int ticks = 0;
    // Three ticks come at about 100, 200 and 300 ms, then the helper stops by itself although the
    // run goes on to 1000. A repeat count of 0, as used further down, sets no end.
    TimerHelper helper(scope, 100, 3, [&] { ++ticks; });
    helper.start();
    run(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(helper.running());

    int more = 0;
    TimerHelper other(scope, 100, 0, [&] { ++more; });
    other.removeHandler();
    other.start();
    run(500);
    EXPECT_EQ(more, 0);
    // Without its handler the timer still counts; only the call is gone.
    EXPECT_GT(other.currentCount(), 0);
}

TEST_F(FrameClock, ATimerHelperWhoseScreenHasGoneTicksNoMore) {
    int ticks = 0;
    TimerHelper helper(scope, 100, 0, [&] { ++ticks; });
    helper.start();
    run(250);
    // Ticks at about 100 and 200 ms came before this. Ending the scope stops the helper although
    // the object itself is still alive.
    scope.end();
    run(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(helper.running());
}

TEST_F(FrameClock, ATimerHelperDestroyedWhileRunningTicksNoMore) {
    int ticks = 0;
    {
        // The inner block destroys the helper in the middle of an interval. The counter lives
        // outside it, so a late call would still be seen.
        TimerHelper helper(scope, 100, 0, [&] { ++ticks; });
        helper.start();
        run(250);
    }
    int seen = ticks;
    run(1000);
    EXPECT_EQ(ticks, seen);
}

}  // namespace
