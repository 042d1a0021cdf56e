#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "FakeTarget.h"
#include "Frames.h"
#include "engine/anim/Timer.h"
#include "engine/core/Trace.h"

using namespace engine::anim;

namespace {
class TimerTest : public Frames {
protected:
    std::shared_ptr<Timer> make(double delayMs, int repeat = 0) { return Timer::create(delayMs, repeat, timers); }
    // Records the clock time of every tick of the timer in tickTimes.
    void recordTicks(const std::shared_ptr<Timer>& t) {
        t->addTickListener([this] { tickTimes.push_back(clock->nowMs()); });
    }
    std::vector<double> tickTimes;
};
}  // namespace

// The answer timer: 100 ms ticks at 60 frames a second count 23 tenths in 2.35 s.
TEST_F(TimerTest, IntervalTicksOnTheFramesWhereItIsDue) {
    auto t = make(100);
    int ticks = 0;
    t->addTickListener([&] { ++ticks; });
    t->start();
    run(2350);
    EXPECT_EQ(ticks, 23);
    EXPECT_EQ(t->currentCount(), 23);
    EXPECT_TRUE(t->isRunning());
}

// A stopped and restarted interval waits a full interval: the part it had run before
// the stop is not counted.
TEST_F(TimerTest, RestartAfterStopWaitsAFullInterval) {
    auto t = make(100);
    recordTicks(t);
    t->start();
    run(150);  // one tick at 100
    t->stop();
    run(50);
    t->start();  // at 200
    run(90);
    EXPECT_EQ(tickTimes.size(), 1u);
    run(30);
    ASSERT_EQ(tickTimes.size(), 2u);
    EXPECT_GE(tickTimes.at(1), 300.0);
    EXPECT_EQ(t->currentCount(), 2);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    EXPECT_FALSE(t->isRunning());
}

// A long frame brings one tick, not a burst, and the next tick is a full delay later.
TEST_F(TimerTest, LongFrameGivesOneTickAndNoBurst) {
    auto t = make(100);
    recordTicks(t);
    t->start();
    frame(1000);
    EXPECT_EQ(tickTimes.size(), 1u);
    run(50);
    EXPECT_EQ(tickTimes.size(), 1u);
    run(60);
    EXPECT_EQ(tickTimes.size(), 2u);
}

TEST_F(TimerTest, ZeroDelayFiresOnTheNextFrameNeverAtOnce) {
    int fired = 0;
    auto t = make(0, 1);
    t->addCompleteListener([&] { ++fired; });
    t->start();
    EXPECT_EQ(fired, 0);
    frame();
    EXPECT_EQ(fired, 1);

    // Started from inside a tick: waits for the following frame, even though it is due.
    int inner = 0;
    auto outer = make(0, 1);
    std::shared_ptr<Timer> innerTimer;
    outer->addTickListener([&] {
        innerTimer = timers->delayedCall(0, [&] { ++inner; });
    });
    outer->start();
    frame();
    EXPECT_EQ(inner, 0);
    frame();
    EXPECT_EQ(inner, 1);
    frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, RepeatCountTicksThenCompletesOnceAndStops) {
    auto t = make(50, 3);
    int ticks = 0, completes = 0, ticksAtComplete = -1;
    t->addTickListener([&] { ++ticks; });
    t->addCompleteListener([&] { ++completes; ticksAtComplete = ticks; });
    t->start();
    run(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ticksAtComplete, 3);
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(timers->size(), 0u);
}

// A timer started again from its own last tick (the count-up restarting) does not
// complete: the restart wins.
TEST_F(TimerTest, ResetAndStartInsideTheLastTickSkipsCompletion) {
    auto t = make(50, 2);
    int ticks = 0, completes = 0;
    t->addTickListener([&] {
        if (++ticks == 2) {
            t->reset();
            t->start();
        }
    });
    t->addCompleteListener([&] { ++completes; });
    t->start();
    run(300);
    EXPECT_EQ(completes, 1);  // the restarted run completes on its own second tick
    EXPECT_EQ(ticks, 4);
}

// A timer whose owner (a removed view) is gone stops and lets go of its handlers.
TEST_F(TimerTest, OwnerGoneStopsTheTimerAndDropsItsHandlers) {
    auto view = std::make_shared<FakeTarget>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int ticks = 0;
    auto t = make(100);
    t->setOwner(view);
    t->addTickListener([&ticks, held] { ++ticks; });
    held.reset();
    t->start();
    run(150);
    EXPECT_EQ(ticks, 1);
    view.reset();
    run(500);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t->isRunning());
    EXPECT_TRUE(watch.expired());

    auto gone = std::make_shared<int>(0);
    std::weak_ptr<int> goneWatch = gone;
    int calls = 0;
    timers->delayedCall(100, [&] { ++calls; }, gone);
    gone.reset();
    run(200);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, ListenersRemovableByTokenAndOwnerEvenDuringATick) {
    auto t = make(100);
    auto screen = std::make_shared<int>(0);
    int a = 0, b = 0, c = 0;
    Timer::Token tb = 0;
    t->addTickListener([&] { ++a; t->removeListener(tb); });
    tb = t->addTickListener([&] { ++b; });
    t->addTickListener([&] { ++c; }, screen);
    t->start();
    run(110);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    t->removeListenersOf(screen);
    run(100);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(c, 1);
}

TEST_F(TimerTest, CancelEverywhereStopsTheOwnersTimersAndListeners) {
    auto view = std::make_shared<int>(0);
    int own = 0, listened = 0, kept = 0;
    auto mine = make(100);
    mine->setOwner(view);
    mine->addTickListener([&] { ++own; });
    auto shared = make(100);
    shared->addTickListener([&] { ++listened; }, view);
    shared->addTickListener([&] { ++kept; });
    mine->start();
    shared->start();
    TimerQueue::cancelEverywhere(view);
    run(250);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(listened, 0);
    EXPECT_EQ(kept, 2);
}

// The two kinds of delay: pausing all tweens holds delayed calls on the tween clock but
// never the plain timers.
TEST_F(TimerTest, PauseAllHoldsDelayedCallsButNotPlainTimers) {
    struct Case {
        bool paused;
        int tweenClockCalls;
        int timerCalls;
    };
    for (Case c : {Case{false, 1, 1}, Case{true, 0, 1}}) {
        SCOPED_TRACE(c.paused ? "paused" : "running");
        int onClock = 0, onTimer = 0;
        juggler->delayedCall(0.3, [&] { ++onClock; });
        timers->delayedCall(300, [&] { ++onTimer; });
        if (c.paused) juggler->pauseAll();
        run(500);
        EXPECT_EQ(onClock, c.tweenClockCalls);
        EXPECT_EQ(onTimer, c.timerCalls);
        juggler->killAll();
    }
}

TEST_F(TimerTest, FailingListenerIsTracedAndOthersStillRun) {
    engine::core::TraceCapture trace;
    auto t = make(100, 2);
    int others = 0, completes = 0;
    t->addTickListener([] { throw std::runtime_error("count-up broke"); });
    t->addTickListener([&] { ++others; });
    t->addCompleteListener([&] { ++completes; });
    t->start();
    run(250);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(trace.contains("count-up broke"));
}
