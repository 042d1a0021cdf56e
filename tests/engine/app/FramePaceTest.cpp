/*
 * Tests how long the app may wait between frames, as FramePace::intervalMs reports it for a
 * runner's runtime. A table of scenes is run first, each read after one frame; then a single run
 * goes through a slide, a drag and a background task in turn, reading the pace while each lasts
 * and again once it is over. Tweens, clips and delayed calls are put on Juggler::main(), which is
 * reached without going through the runner, so each test resets RunState before building its
 * runner and empties the juggler and the stage at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/FramePace.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/RunState.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/gfx/TextureAtlas.h"
#include "engine/loop/FrameTask.h"
#include "support/CaseName.h"
#include "support/DisplayTestSupport.h"

using namespace engine;
using app::FramePace;

namespace {

// What is on the stage and the clock, whether a finger is down, and the pace that must follow.
struct PaceCase {
    const char* name;
    // Called with a 100 x 100 quad already on the stage, before the finger comes down and before
    // the one frame that precedes the reading.
    std::function<void(app::HeadlessRunner&, const std::shared_ptr<display::Quad>&)> make;
    bool fingerDown;
    double paceMs;
};

// Lasts 0.3 s and does not repeat, just like slide, so the markAmbient call is what lets it stay
// at the ambient pace.
void squeeze(app::HeadlessRunner&, const std::shared_ptr<display::Quad>& q) {
    anim::Juggler::main().tween(q, 0.3)->animate(anim::Property::SCALE_X, 1.05).markAmbient();
}
void slide(app::HeadlessRunner&, const std::shared_ptr<display::Quad>& q) {
    anim::Juggler::main().tween(q, 0.3)->animate(anim::Property::X, 200);
}

const PaceCase kPaceCases[] = {
    {"NothingMoves", [](auto&, auto&) {}, false, FramePace::AMBIENT_MS},
    {"AnAmbientSqueeze", squeeze, false, FramePace::AMBIENT_MS},
    {"AnEndlessBob",
     [](auto&, auto& q) { anim::Juggler::main().tween(q, 1)->animate(anim::Property::Y, 20).yoyo().repeat(-1); }, false,
     FramePace::AMBIENT_MS},
    {"ALoopingClip",
     [](auto& r, auto&) {
         auto clip = std::make_shared<display::MovieClip>(displaytest::clipFrames(3), 30);
         r.stage()->addChild(clip);
         anim::Juggler::main().add(clip);
     },
     false, FramePace::AMBIENT_MS},
    {"AClipThatPlaysOnce",
     [](auto& r, auto&) {
         auto clip = std::make_shared<display::MovieClip>(displaytest::clipFrames(3), 30);
         // Looping is all that separates this clip from the one above, and turning it off moves
         // the expected pace from ambient to fast.
         clip->setLoop(false);
         r.stage()->addChild(clip);
         anim::Juggler::main().add(clip);
     },
     false, FramePace::FAST_MS},
    {"ACallThatWaits", [](auto&, auto& q) { anim::Juggler::main().delayedCall(2, [] {}, q); }, false,
     FramePace::AMBIENT_MS},
    {"AHeldSlide",
     [](auto& r, auto& q) {
         slide(r, q);
         // The slide stays unfinished but is held, so a tween that would ask for the fast pace no
         // longer does.
         anim::Juggler::main().pauseAll();
     },
     false, FramePace::AMBIENT_MS},
    {"ASlideBesideTheSqueeze",
     [](auto& r, auto& q) {
         squeeze(r, q);
         // The slide gets a target of its own, leaving the squeeze running on the first quad; one
         // fast movement is enough to outweigh an ambient one.
         auto other = std::make_shared<display::Quad>(5, 5);
         r.stage()->addChild(other);
         slide(r, other);
     },
     false, FramePace::FAST_MS},
    {"AFingerDownOnTheSqueeze", squeeze, true, FramePace::FAST_MS},
    {"AFingerDownOnAStillScreen", [](auto&, auto&) {}, true, FramePace::FAST_MS},
};

class FramePaceCases : public ::testing::TestWithParam<PaceCase> {};

}  // namespace

TEST_P(FramePaceCases, FollowsWhatMovesAndTheFinger) {
    const PaceCase& c = GetParam();
    core::RunState::reset();  // nothing of another test moves on the game's clock
    app::HeadlessRunner runner;
    auto quad = std::make_shared<display::Quad>(100, 100);
    runner.stage()->addChild(quad);
    c.make(runner, quad);
    // The quad stands at the stage's origin, so 50,50 is its middle.
    if (c.fingerDown) runner.touch(display::TouchPhase::BEGAN, 50, 50);
    runner.frame();
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(runner.runtime()), c.paceMs);
    if (c.fingerDown) runner.touch(display::TouchPhase::ENDED, 50, 50);
    anim::Juggler::main().killAll();
    runner.stage()->removeChildren(0, -1, true);  // disposed: the clips leave the clock
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePaceCases, ::testing::ValuesIn(kPaceCases), CaseName());

// A slide and a drag go at the fast pace for as long as they last, and the squeeze that goes
// on around them falls back to the ambient pace once they end; background work is fast too.
TEST(FramePace, FallsBackToTheAmbientPaceWhenWhatWasFastEnds) {
    core::RunState::reset();
    app::HeadlessRunner runner;
    auto& rt = runner.runtime();
    auto bubble = std::make_shared<display::Quad>(100, 100);
    auto other = std::make_shared<display::Quad>(10, 10);
    runner.stage()->addChild(bubble);
    runner.stage()->addChild(other);
    // This squeeze is not marked ambient: repeating without end is what makes it count as such, as
    // with the endless bob in the table.
    anim::Juggler::main().tween(bubble, 0.3)->animate(anim::Property::SCALE_X, 1.05).repeat(-1);
    anim::Juggler::main().tween(other, 0.2)->animate(anim::Property::X, 100);
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::FAST_MS) << "the slide runs";
    // The slide lasts 200 ms, so 300 ms takes it past its end while the squeeze goes on.
    runner.advance(300);
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::AMBIENT_MS) << "the slide ended";

    runner.touch(display::TouchPhase::BEGAN, 50, 50);
    // No frame runs between the touch and this reading, so the pace must change as soon as the
    // finger is down, not one frame later.
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::FAST_MS) << "a finger came down";
    for (int i = 1; i <= 5; ++i) {
        runner.touch(display::TouchPhase::MOVED, 50 + 10 * i, 50);
        runner.frame();
        EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::FAST_MS) << "dragging, step " << i;
    }
    // Lifts at the point of the last move, 50 + 10 * 5 = 100.
    runner.touch(display::TouchPhase::ENDED, 100, 50);
    runner.frame();
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::AMBIENT_MS) << "the finger lifted";

    int steps = 0;
    // The step returns true on its first two calls and false on the third, which ends the work.
    // The pace is read once between wake and the first frame, so a task that is merely waiting to
    // run already counts.
    loop::FrameTask task(loop::FramePhase::Network, [&] { return ++steps < 3; });
    task.wake();
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::FAST_MS) << "background work runs";
    runner.advance(100);
    EXPECT_DOUBLE_EQ(FramePace::intervalMs(rt), FramePace::AMBIENT_MS) << "the work is done";
    anim::Juggler::main().killAll();
    runner.stage()->removeChildren(0, -1, true);  // disposed: the clips leave the clock
}
