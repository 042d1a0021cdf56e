/*
 * Checks the two answers the window loop needs before it spends work on a frame: whether the
 * picture has changed, and when there is next something to do. The first test draws the runtime
 * into a signature and compares the values before and after each change. The second starts and
 * ends a timer, a tween and a frame task in turn, so each part relies on the one before it having
 * left nothing running.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/Quad.h"
#include "engine/gfx/FrameSignature.h"
#include "engine/loop/FrameTask.h"

using namespace engine;

namespace {

// Each call draws into a fresh signature, so nothing gathered by an earlier call can make two
// values differ.
std::uint64_t signatureOf(app::Runtime& runtime) {
    gfx::FrameSignature signature(1024, 768);
    runtime.draw(signature);
    return signature.value();
}

}  // namespace

// The window loop presents a frame only when its signature changes: every visible change
// must change it, and an unchanged tree must keep it.
TEST(FrameSignature, ChangesWithEveryVisibleChangeAndOnlyThen) {
    app::HeadlessRunner runner;
    auto quad = std::make_shared<display::Quad>(100, 50, 0xFF0000);
    runner.stage()->addChild(quad);
    std::uint64_t before = signatureOf(runner.runtime());
    EXPECT_EQ(signatureOf(runner.runtime()), before) << "nothing changed";
    quad->setName("only a name");
    quad->setTouchable(false);
    EXPECT_EQ(signatureOf(runner.runtime()), before) << "invisible properties do not count";

    struct Change {
        const char* what;
        std::function<void()> make, undo;
    } changes[] = {
        {"moved", [&] { quad->setX(1); }, [&] { quad->setX(0); }},
        {"scaled", [&] { quad->setScaleY(2); }, [&] { quad->setScaleY(1); }},
        {"faded", [&] { quad->setAlpha(0.5); }, [&] { quad->setAlpha(1); }},
        {"hidden", [&] { quad->setVisible(false); }, [&] { quad->setVisible(true); }},
        {"recoloured", [&] { quad->setColor(0x00FF00); }, [&] { quad->setColor(0xFF0000); }},
        {"removed", [&] { quad->removeFromParent(); }, [&] { runner.stage()->addChild(quad); }},
        {"stage colour", [&] { runner.stage()->setColor(0x123456); }, [&] { runner.stage()->setColor(0); }},
    };
    // Each change is undone before the next is made, so all of them are compared with the same
    // first value. Taking the quad off and adding it back restores the order too, as it is the
    // only child the test gave the stage.
    for (auto& c : changes) {
        c.make();
        EXPECT_NE(signatureOf(runner.runtime()), before) << c.what;
        c.undo();
    }
    auto again = std::make_shared<display::Quad>(10, 10);
    runner.runtime().classicStage()->addChild(again);
    EXPECT_NE(signatureOf(runner.runtime()), before) << "the classic layer counts too";
}

// The loop sleeps until the next frame that has work: at once while anything moves, when the
// next timer is due, or not at all (until input) when nothing runs.
TEST(IdleFrames, TheNextFrameIsDueOnlyWhenSomethingRuns) {
    app::HeadlessRunner runner;
    auto& rt = runner.runtime();
    double now = runner.clock().nowMs();
    EXPECT_FALSE(rt.nextDueMs(now).has_value()) << "a still screen waits for input";

    auto timer = anim::TimerQueue::main()->delayedCall(500, [] {});
    ASSERT_TRUE(rt.nextDueMs(now).has_value());
    EXPECT_DOUBLE_EQ(*rt.nextDueMs(now), now + 500);
    timer->stop();
    EXPECT_FALSE(rt.nextDueMs(now).has_value()) << "a stopped timer wakes nobody";

    auto quad = std::make_shared<display::Quad>(10, 10);
    runner.stage()->addChild(quad);
    anim::Juggler::main().tween(quad, 0.2)->animate(anim::Property::X, 100);
    EXPECT_EQ(rt.nextDueMs(now), now) << "a running tween wants every frame";
    // 300 ms outlasts the 0.2 s tween.
    runner.advance(300);
    EXPECT_FALSE(rt.nextDueMs(runner.clock().nowMs()).has_value()) << "the tween ended";

    int steps = 0;
    // Returning true asks for another frame: runs 1 and 2 do, run 3 returns false and the task
    // rests until it is woken again.
    loop::FrameTask task(loop::FramePhase::Network, [&] { return ++steps < 3; });
    task.wake();
    EXPECT_EQ(rt.nextDueMs(now), now) << "background work wants every frame";
    runner.advance(100);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(rt.nextDueMs(runner.clock().nowMs()).has_value()) << "the work is done";
    quad->dispose();
}
