/*
 * Drives clips, tweens, delayed calls and timers by hand-fed time and checks how far they get and
 * that they go quiet once their display object is disposed. A Juggler is advanced in seconds; the
 * timer test moves a ManualClock and then updates its queue, so nothing waits on real time. Where
 * lifetime matters, the tests drop their own pointers and watch a weak pointer or the live object
 * count. The button test feeds stage points to a TouchProcessor and counts the TRIGGERED events
 * that reach the stage.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timer.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchProcessor.h"
#include "engine/gfx/TextureAtlas.h"
#include "support/DisplayTestSupport.h"

using namespace engine;
using display::Event;
using display::MovieClip;

namespace {

}  // namespace

TEST(MovieClip, PlaysFromFrameZeroLoopsAndReportsEachRun) {
    auto clock = anim::Juggler::create();
    auto clip = std::make_shared<MovieClip>(displaytest::clipFrames(4), 10);  // 0.1 s a frame
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    clock->add(clip);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 0);
    // The seconds add up over the steps, and completes is a running total. Four frames of 0.1 s
    // make a run of 0.4 s. The fourth step reaches 0.45 s, which is 0.05 s into the second run:
    // frame 0, one COMPLETE. The last reaches 1.3 s, three whole runs and 0.1 s more: frame 1, and
    // two COMPLETE events from that single advance.
    struct Step {
        double seconds;
        int frame, completes;
    } steps[] = {{0.05, 0, 0}, {0.1, 1, 0}, {0.2, 3, 0}, {0.1, 0, 1}, {0.85, 1, 3}};
    for (const Step& s : steps) {
        clock->advanceTime(s.seconds);
        EXPECT_EQ(clip->currentFrame(), s.frame);
        EXPECT_EQ(completes, s.completes);
    }
}

TEST(MovieClip, WithoutLoopStopsOnTheLastFrame) {
    auto f = displaytest::clipFrames(3);
    auto clip = std::make_shared<MovieClip>(f, 10);
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    // Three frames last 0.3 s, so this one step runs far past the end and still has to settle on
    // frame 2.
    clip->advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->texture(), f[2]);
    EXPECT_FALSE(clip->isPlaying());
    // A clip that has ended ignores further time, so COMPLETE stays at one.
    clip->advanceTime(1.0);
    EXPECT_EQ(completes, 1);
    // stop() also rewinds, and the texture has to follow the frame back to the first.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(clip->texture(), f[0]);
}

TEST(MovieClip, DisposedInItsOwnCompleteLeavesTheClock) {
    auto clock = anim::Juggler::create();
    auto clip = std::make_shared<MovieClip>(displaytest::clipFrames(2), 10);
    clock->add(clip);
    std::weak_ptr<MovieClip> weak = clip;
    // The listener belongs to the clip, so a strong pointer captured here would make the clip own
    // itself and never expire.
    clip->addEventListener(Event::COMPLETE, [weak](Event&) {
        if (auto c = weak.lock()) c->dispose();
    });
    // From here the test holds no strong pointer, so the clip's life depends on the clock.
    clip.reset();
    // Two frames last 0.2 s, so the clip completes, and is disposed, in the middle of this advance
    // while the clock is still working on it.
    clock->advanceTime(0.25);
    clock->advanceTime(0.25);
    EXPECT_TRUE(weak.expired());
}

TEST(DisposeWithTweens, EndsTheTweensAndDelayedCallsOfTheSubtree) {
    auto clock = anim::Juggler::create();
    auto box = std::make_shared<display::DisplayObjectContainer>();
    auto leaf = std::make_shared<display::Quad>(1, 1);
    box->addChild(leaf);
    bool completed = false, called = false;
    clock->tween(leaf, 1.0)->animate(anim::Property::X, 100).onComplete([&] { completed = true; });
    // The OwnerRef ties the call to the leaf; the lambda itself says nothing about whose call it
    // is.
    clock->delayedCall(0.5, [&] { called = true; }, anim::OwnerRef(leaf));
    clock->advanceTime(0.25);
    EXPECT_GT(leaf->x(), 0);
    // Disposing the parent is enough: at 0.25 s both the tween and the call are still pending on
    // its child.
    box->dispose();
    double stoppedAt = leaf->x();
    // Would carry the clock past both the 0.5 s call and the 1 s tween if either were still there.
    clock->advanceTime(2);
    EXPECT_DOUBLE_EQ(leaf->x(), stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(called);
}

// A tween whose completion disposes its own target and the target's parent (ASan clean).
TEST(DisposeWithTweens, DisposeInsideATweensCompletion) {
    // Taken before the inner scope, so that the equal count after it shows that no display object
    // was kept alive by a tween or its callback.
    std::size_t before = display::DisplayObject::liveCount();
    {
        auto clock = anim::Juggler::create();
        auto stage = std::make_shared<display::Stage>(10, 10);
        auto screen = std::make_shared<display::DisplayObjectContainer>();
        auto coin = std::make_shared<display::Quad>(1, 1);
        screen->addChild(coin);
        stage->addChild(screen);
        std::weak_ptr<display::DisplayObjectContainer> weakScreen = screen;
        clock->tween(coin, 0.1)->animate(anim::Property::ALPHA, 0).onComplete([weakScreen] {
            if (auto s = weakScreen.lock()) s->removeFromParent(true);
        });
        // Still running when the coin's tween completes at 0.1 s, so the disposal has to end a
        // second tween, on the screen, during the same advance.
        clock->tween(screen, 1.0)->animate(anim::Property::Y, 50);
        coin.reset();
        screen.reset();
        clock->advanceTime(0.2);
        clock->advanceTime(1.0);
        EXPECT_EQ(stage->numChildren(), 0);
    }
    EXPECT_EQ(display::DisplayObject::liveCount(), before);
}

TEST(DisposeWithTweens, ATimerOfADisposedObjectStaysSilent) {
    auto clock = std::make_shared<core::ManualClock>();
    // Makes the manual clock the current one for this scope, so timer time moves just by
    // clock->advance.
    core::ScopedClock scoped(clock);
    auto queue = anim::TimerQueue::create();
    auto view = std::make_shared<display::Quad>(1, 1);
    auto timer = anim::Timer::create(100, 0, queue);
    int ticks = 0;
    // The listener and the timer are each given the view as owner. The test keeps its pointer to
    // the timer, so the later silence comes from the view's disposal and not from the timer being
    // destroyed.
    timer->addTickListener([&] { ++ticks; }, anim::OwnerRef(view));
    timer->setOwner(anim::OwnerRef(view));
    timer->start();
    clock->advance(100);
    queue->update();
    EXPECT_EQ(ticks, 1);
    view->dispose();
    view.reset();
    for (int i = 0; i < 5; ++i) {
        clock->advance(100);
        queue->update();
    }
    EXPECT_EQ(ticks, 1);
}

TEST(Tweenable, DisplayPropertiesAreDrivenByTweens) {
    auto clock = anim::Juggler::create();
    auto q = std::make_shared<display::Quad>(10, 10);
    // Linear over exactly the second that is advanced, so each property stands at its end value.
    // Alpha is asked for 2 and reads 1.
    clock->tween(q, 1.0, anim::Easing::linear)
        ->animate(anim::Property::X, 10)
        .animate(anim::Property::SCALE_X, 3)
        .animate(anim::Property::ALPHA, 2);  // alpha keeps to [0, 1]
    clock->advanceTime(1.0);
    EXPECT_DOUBLE_EQ(q->x(), 10);
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    EXPECT_DOUBLE_EQ(q->alpha(), 1);
}

namespace {

// Members are built in the order they are declared: page before the two textures cut from it,
// textures before the button, stage before the touch processor. The panel puts the 32 x 32 button
// at stage x 100 to 164 and y 0 to 64. The stage's listener counts triggers that bubble up from
// the button.
struct ButtonScene {
    std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(400, 400);
    std::shared_ptr<gfx::TextureSource> page = gfx::TextureSource::solid(64, 32, 0xFFFFFFFF);
    std::shared_ptr<gfx::Texture> up = std::make_shared<gfx::Texture>(page, gfx::Rectangle{0, 0, 32, 32});
    std::shared_ptr<gfx::Texture> down = std::make_shared<gfx::Texture>(page, gfx::Rectangle{32, 0, 32, 32});
    std::shared_ptr<display::Button> button = std::make_shared<display::Button>(up, "", down);
    display::TouchProcessor touches{stage};
    int triggered = 0;
    ButtonScene() {
        auto panel = std::make_shared<display::DisplayObjectContainer>();
        panel->setX(100), panel->setScale(2);  // the button's own rectangle is what counts
        panel->addChild(button);
        stage->addChild(panel);
        stage->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
    }
};

}  // namespace

TEST(Button, TriggersOnlyWhenReleasedOverItself) {
    struct Case {
        const char* what;
        // Stage points, at least two per case, because the first is sent as BEGAN and the last as
        // ENDED. (150, 50) is still on the button, at (25, 25) in its own units.
        std::vector<std::pair<double, double>> path;  // began, moves..., ended
        int triggered;
    } cases[] = {{"press and release inside", {{110, 10}, {120, 20}}, 1},
                 {"slide out and release outside", {{110, 10}, {300, 10}, {300, 10}}, 0},
                 {"slide out and back in", {{110, 10}, {300, 10}, {150, 50}, {150, 50}}, 0},
                 {"begin outside and release over it", {{10, 10}, {110, 10}}, 0}};
    for (const Case& c : cases) {
        // A new scene for each case, so neither the count nor a held press carries over.
        ButtonScene s;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            auto phase = i == 0 ? display::TouchPhase::BEGAN
                         : i + 1 == c.path.size() ? display::TouchPhase::ENDED
                                                  : display::TouchPhase::MOVED;
            s.touches.processTouch(1, phase, c.path[i].first, c.path[i].second);
            // The pressed state is looked at just after BEGAN, and just in the case that goes on
            // to trigger.
            if (i == 0 && c.triggered) {
                EXPECT_TRUE(s.button->isDown()) << c.what;
            }
        }
        EXPECT_EQ(s.triggered, c.triggered) << c.what;
        // However the touch ended, the button must not be left held down.
        EXPECT_FALSE(s.button->isDown()) << c.what;
    }
}
