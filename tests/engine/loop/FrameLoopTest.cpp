/*
 * Checks the order of work inside a frame, then whole frames run without a window. The first tests
 * call runFrame() on a bare FrameLoop; the rest use a HeadlessRunner, which moves its clock on and
 * runs the frames that fit. Those frames drive timers, tweens and touches, so tests set up the
 * stage first, advance or touch, and read the result afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"

using namespace engine;
using loop::FramePhase;

// The phase decides the order, and steps within one phase keep the order they were added in, as
// net and net2 show.
TEST(FrameLoop, RunsPhasesInFrameOrderWhateverTheRegistrationOrder) {
    loop::FrameLoop loop;
    std::string log;
    loop.add(FramePhase::Draw, [&](double) { log += "draw "; });
    loop.add(FramePhase::Network, [&](double) { log += "net "; });
    loop.add(FramePhase::Animation, [&](double) { log += "anim "; });
    loop.add(FramePhase::Timers, [&](double) { log += "timers "; });
    loop.add(FramePhase::Input, [&](double) { log += "input "; });
    loop.add(FramePhase::Network, [&](double) { log += "net2 "; });
    loop.runFrame(16);
    EXPECT_EQ(log, "input timers anim net net2 draw ");
}

TEST(FrameLoop, AStepRemovedDuringTheFrameDoesNotRunAgain) {
    loop::FrameLoop loop;
    int later = 0;
    // The first step captures this by reference because the real token is only known after the
    // second add. Input runs before Draw, so the removal takes effect within the same frame and
    // the count stays 0.
    loop::FrameLoop::Token second = 0;
    loop.add(FramePhase::Input, [&](double) { loop.remove(second); });
    second = loop.add(FramePhase::Draw, [&](double) { ++later; });
    loop.runFrame(16);
    loop.runFrame(16);
    EXPECT_EQ(later, 0);
}

TEST(FrameLoop, TheRunnersLoopIsCurrentWhileItLives) {
    loop::FrameLoop* before = &loop::FrameLoop::current();
    {
        app::HeadlessRunner runner;
        EXPECT_EQ(&loop::FrameLoop::current(), &runner.runtime().frames());
        int polls = 0;
        loop::FrameLoop::current().add(FramePhase::Network, [&](double) { ++polls; });
        runner.advance(100);
        // At 60 frames a second, 100 ms holds six frames.
        EXPECT_EQ(polls, 6);
    }
    // Destroying the runner at the end of the block must bring back the loop that was current
    // before.
    EXPECT_EQ(&loop::FrameLoop::current(), before);
}

TEST(HeadlessRunner, AdvancesInSixtyHertzFramesAndCarriesTheRest) {
    app::HeadlessRunner runner;
    // Later counts are taken relative to this, so frames already run do not matter.
    auto start = runner.runtime().frames().frameCount();
    runner.advance(1000);
    EXPECT_EQ(runner.runtime().frames().frameCount() - start, 60u);
    // A frame lasts 16.67 ms, which has no exact binary form, hence the tolerance.
    EXPECT_NEAR(runner.clock().nowMs(), 1000, 1e-6);
    runner.advance(10);  // less than a frame: nothing yet
    EXPECT_EQ(runner.runtime().frames().frameCount() - start, 60u);
    // The 10 ms carried over and these 10 make 20, enough for one frame with about 3.3 ms left.
    runner.advance(10);
    EXPECT_EQ(runner.runtime().frames().frameCount() - start, 61u);
}

TEST(HeadlessRunner, PlainTimersAndTheAnimationClockRunInTheFrame) {
    app::HeadlessRunner runner;
    auto q = std::make_shared<display::Quad>(10, 10);
    runner.stage()->addChild(q);
    // The tween's length is in seconds and the timer's interval in milliseconds: both 0.5 s and 2
    // * 250 ms are over before 600 ms have passed.
    anim::Juggler::main().tween(q, 0.5, anim::Easing::linear)->animate(anim::Property::X, 100);
    auto timer = anim::Timer::create(250, 2);
    int ticks = 0;
    timer->addTickListener([&] { ++ticks; }, anim::OwnerRef(q));
    timer->start();
    runner.advance(600);
    EXPECT_DOUBLE_EQ(q->x(), 100);
    EXPECT_EQ(ticks, 2);
    q->removeFromParent(true);
}

TEST(HeadlessRunner, TapsAndDragsReachTheStretchedStage) {
    app::HeadlessRunner runner(1024, 768);
    runner.stage()->setStageSize(1136, 640);  // "16X9" on a 4:3 screen
    auto target = std::make_shared<display::Quad>(100, 100);
    target->setX(1000), target->setY(500);
    runner.stage()->addChild(target);
    std::string log;
    // A shared pointer copied into the quad's own listener would keep the quad alive, so the
    // listener gets a raw one.
    display::DisplayObject* t = target.get();
    target->addEventListener(display::TouchEvent::TOUCH, [&, t](display::Event& e) {
        if (auto touch = static_cast<display::TouchEvent&>(e).getTouch(t)) {
            // Rounding is needed because converting between screen and stage can leave a fraction,
            // and plain truncation could turn 1050 into 1049.
            log += std::string(touch->phase()) + "@" + std::to_string(int(std::lround(touch->globalX()))) + " ";
        }
    });
    // Positions are in stage units: 1050 lies beyond the 1024 px screen but inside the 1136 wide
    // stage and the quad at 1000 to 1100.
    runner.tap(1050, 550);
    EXPECT_EQ(log, "began@1050 ended@1050 ");
    log.clear();
    // Two steps over 1000 units give moves at 550 and 50.
    runner.drag(1050, 550, 50, 550, 2);  // leaves the target; it keeps hearing the touch
    EXPECT_EQ(log, "began@1050 moved@550 moved@50 ended@50 ");
}

TEST(HeadlessRunner, ActivationIsReportedOnChangeAndEndsTheOpenTouch) {
    app::HeadlessRunner runner;
    auto q = std::make_shared<display::Quad>(100, 100);
    runner.stage()->addChild(q);
    std::string log;
    auto* rt = &runner.runtime();
    rt->application()->addEventListener(display::Event::ACTIVATE, [&](display::Event&) { log += "on "; });
    rt->application()->addEventListener(display::Event::DEACTIVATE, [&](display::Event&) { log += "off "; });
    display::DisplayObject* qp = q.get();
    q->addEventListener(display::TouchEvent::TOUCH, [&, qp](display::Event& e) {
        if (static_cast<display::TouchEvent&>(e).getTouch(qp, display::TouchPhase::ENDED)) log += "ended ";
    });
    runner.touch(display::TouchPhase::BEGAN, 10, 10);
    // Runs a frame so that the touch has begun before the application is deactivated.
    runner.frame();
    rt->setActive(false);
    // The second call changes nothing, so "off" is logged once.
    rt->setActive(false);
    runner.frame();
    rt->setActive(true);
    // No frame follows the last setActive(), so activation is reported during the call itself.
    EXPECT_EQ(log, "off ended on ");
}
