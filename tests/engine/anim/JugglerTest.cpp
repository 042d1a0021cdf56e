#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "FakeTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Trace.h"

using namespace engine::anim;

namespace {
// A frame animation stand-in: counts the time it was given.
struct Clip : Animatable {
    double played = 0;
    void advanceTime(double s) override { played += s; }
};

// What pauseAll, resumeAll and killAll do to tweens and delayed calls made before the
// call and after it. Each case: the action, then 1 s of frames; what moved?
struct HoldCase {
    // Becomes the test name with each non-alphanumeric character turned into an underscore, so the
    // names must still differ after that.
    const char* name;
    enum Action { PAUSE, PAUSE_THEN_RESUME, KILL } action;
    bool earlierMoves;
    bool earlierCallRuns;
    bool laterMoves;
    bool laterCallRuns;
};
// The four flags say whether the earlier tween moves, the earlier call runs, the later tween moves
// and the later call runs.
const HoldCase kHoldCases[] = {
    {"pause holds what exists and lets later ones run", HoldCase::PAUSE, false, false, true, true},
    {"resume releases everything", HoldCase::PAUSE_THEN_RESUME, true, true, true, true},
    {"kill ends tweens and cancels pending calls", HoldCase::KILL, false, false, true, true},
};
class HoldTest : public ::testing::TestWithParam<HoldCase> {};
}  // namespace

TEST_P(HoldTest, SnapshotSemantics) {
    const auto& c = GetParam();
    auto clock = Juggler::create();
    auto early = std::make_shared<FakeTarget>();
    auto late = std::make_shared<FakeTarget>();
    int earlyCalls = 0, lateCalls = 0, earlyDone = 0;

    clock->tween(early, 0.5, Easing::linear)->animate(Property::X, 100).onComplete([&] { ++earlyDone; });
    clock->delayedCall(0.5, [&] { ++earlyCalls; });
    // A fifth of the 0.5 s tween puts X at about 20, so the early items are under way but
    // unfinished when the action comes.
    clock->advanceTime(0.1);
    double earlyX = (*early)[Property::X];

    if (c.action == HoldCase::KILL) clock->killAll();
    else clock->pauseAll();
    // The late items are made after the pause or kill but before any resume, which is what
    // separates them from the early ones.
    clock->tween(late, 0.5, Easing::linear)->animate(Property::X, 100);
    clock->delayedCall(0.5, [&] { ++lateCalls; });
    if (c.action == HoldCase::PAUSE_THEN_RESUME) clock->resumeAll();
    // One second in all covers the 0.4 s left to the early items and the full 0.5 s of the late
    // ones.
    for (int i = 0; i < 10; ++i) clock->advanceTime(0.1);

    // An exact comparison works because a held or killed tween no longer writes to its target.
    EXPECT_EQ((*early)[Property::X] != earlyX, c.earlierMoves);
    EXPECT_EQ(earlyCalls, c.earlierCallRuns ? 1 : 0);
    EXPECT_EQ((*late)[Property::X] == 100, c.laterMoves);
    EXPECT_EQ(lateCalls, c.laterCallRuns ? 1 : 0);
    EXPECT_EQ(earlyDone, c.earlierMoves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldTest, ::testing::ValuesIn(kHoldCases), CaseName());

// The pause menu holds everything, but a bubble's own pauseTween held its bob first:
// Continue's resumeAll releases that too.
TEST(JugglerTest, ResumeAllReleasesWhateverPausedIt) {
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    auto bob = clock->tween(target, 1.0, Easing::linear);
    bob->animate(Property::Y, 100);
    clock->advanceTime(0.1);
    bob->pause();
    clock->pauseAll();
    // Held time is not made up later: Y stays at 10 through this half second, and the half second
    // after the resume adds 50 to reach 60.
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ((*target)[Property::Y], 10);
    clock->resumeAll();
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ((*target)[Property::Y], 60);
}

TEST(JugglerTest, PauseAllLeavesFrameAnimationsAndOtherClocksRunning) {
    auto clock = Juggler::create();
    auto second = Juggler::create();
    auto clip = std::make_shared<Clip>();
    auto target = std::make_shared<FakeTarget>();
    clock->add(clip);
    second->tween(target, 1.0, Easing::linear)->animate(Property::ROTATION, 1);
    int calls = 0;
    second->delayedCall(0.2, [&] { ++calls; });
    clock->pauseAll();
    clock->advanceTime(0.5);
    second->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(clip->played, 0.5);
    EXPECT_DOUBLE_EQ((*target)[Property::ROTATION], 0.5);
    EXPECT_EQ(calls, 1);
    // killAll spares the frame animation just as pauseAll does, so the clip is still registered.
    clock->killAll();
    EXPECT_TRUE(clock->contains(clip.get()));
}

TEST(JugglerTest, KillTweensOfEndsTheTargetsTweensAndDelayedCallsOnly) {
    auto clock = Juggler::create();
    auto bubble = std::make_shared<FakeTarget>();
    auto other = std::make_shared<FakeTarget>();
    int calls = 0, completions = 0;
    clock->tween(bubble, 1.0)->animate(Property::Y, 10).onComplete([&] { ++completions; });
    // The last argument makes the bubble the owner of the call, which is how killTweensOf finds a
    // call that animates nothing.
    clock->delayedCall(0.5, [&] { ++calls; }, bubble);
    auto line = Timeline::create();
    auto inLine = Tween::create(bubble, 0.5);
    inLine->animate(Property::X, 5).onComplete([&] { ++completions; });
    // Nested in a timeline rather than added to the clock, so the kill has to look inside the
    // timeline to reach it.
    line->add(inLine, 0.05);
    clock->add(line);
    clock->tween(other, 1.0, Easing::linear)->animate(Property::Y, 10);
    clock->advanceTime(0.1);
    clock->killTweensOf(bubble);
    // Brings the total to 1.1 s, enough for the other target's tween to finish and for the killed
    // items to have fired had they survived.
    clock->advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ((*other)[Property::Y], 10);
    EXPECT_LT((*bubble)[Property::X], 5);
}

// Dispose reaches the object's tweens, delayed calls and its own frame animation on every
// clock at once.
TEST(JugglerTest, KillEverywhereReachesEveryClock) {
    auto a = Juggler::create();
    auto b = Juggler::create();
    auto clip = std::make_shared<Clip>();
    auto target = std::make_shared<FakeTarget>();
    int calls = 0;
    a->tween(target, 1.0)->animate(Property::X, 1);
    b->tween(target, 1.0)->animate(Property::Y, 1);
    b->delayedCall(0.1, [&] { ++calls; }, target);
    a->add(clip);
    b->add(clip);
    // Static and given no clock: the one call has to find the target on both a and b.
    Juggler::killEverywhere(target);
    Juggler::killEverywhere(clip);
    // Checked before the next advance, so the items must be gone at once and not merely skipped
    // later.
    EXPECT_EQ(a->size(), 0u);
    EXPECT_EQ(b->size(), 0u);
    a->advanceTime(1);
    b->advanceTime(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clip->played, 0);
}

TEST(JugglerTest, ItemsAddedDuringAnAdvanceStartNextFrame) {
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    std::vector<std::string> order;
    // A delay of 0 still waits for the next advance. Were the inner call run within the same
    // advance, a chain of such calls could keep a frame from ending.
    clock->delayedCall(0, [&] {
        order.push_back("first");
        clock->delayedCall(0, [&] { order.push_back("made by first"); });
    });
    clock->advanceTime(1.0 / 60);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    clock->advanceTime(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "made by first"}));
}

// A completion step that kills everything (a screen leaving) and drops the last
// reference to the clock itself must not touch freed memory.
TEST(JugglerTest, CompletionMayKillAllAndDropTheClock) {
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    int later = 0;
    // Captures the clock by reference, so reset() drops the test's own handle while advanceTime is
    // still running on that object.
    clock->delayedCall(0.1, [&] {
        clock->killAll();
        clock.reset();
    });
    clock->tween(target, 1.0)->animate(Property::X, 1).onComplete([&] { ++later; });
    // Due in the same advance as the call above but added after it, so killAll must cancel it even
    // though its time has come.
    clock->delayedCall(0.1, [&] { ++later; });
    clock->advanceTime(0.2);
    EXPECT_FALSE(clock);
    EXPECT_EQ(later, 0);
}

TEST(JugglerTest, RemovedTweenNeverCompletesAndBadStepsAreIgnored) {
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    int done = 0;
    auto t = clock->tween(target, 0.5, Easing::linear);
    t->animate(Property::X, 10).onComplete([&] { ++done; });
    clock->advanceTime(-1);
    clock->advanceTime(std::numeric_limits<double>::quiet_NaN());
    // Accepted as a step, infinity would finish the tween at once; X still at 0 shows that all
    // three were ignored.
    clock->advanceTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ((*target)[Property::X], 0);
    clock->remove(t.get());
    clock->advanceTime(1);
    EXPECT_EQ(done, 0);
    // The test still holds the tween, so its address remains valid for this lookup.
    EXPECT_FALSE(clock->contains(t.get()));
}

// A failing callback is written to the trace; the rest of the frame still runs and the
// clock keeps working on later frames.
TEST(JugglerTest, FailingCallbackIsTracedAndTheFrameGoesOn) {
    engine::core::TraceCapture trace;
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    int after = 0;
    clock->delayedCall(0, [] { throw std::runtime_error("bad step"); });
    // Throws an int, so catching only std::exception would not be enough to protect the frame.
    clock->tween(target, 0.1, Easing::linear)->animate(Property::X, 1).onUpdate([] { throw 1; });
    // Added after both failing items, so its run shows that the advance carried on past them.
    clock->delayedCall(0, [&] { ++after; });
    clock->advanceTime(0.05);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(trace.contains("bad step"));
    // Makes 0.15 s in all, beyond the tween's 0.1 s: it reaches its end value and leaves the clock
    // although its update callback throws.
    clock->advanceTime(0.1);
    EXPECT_EQ((*target)[Property::X], 1);
    EXPECT_EQ(clock->size(), 0u);
    clock->delayedCall(0, [&] { ++after; });
    clock->advanceTime(0.1);
    EXPECT_EQ(after, 2);
}

namespace {
// An ambient stand-in for a looping clip.
struct AmbientClip : Clip {
    bool ambient() const override { return true; }
};
}  // namespace

// With an ambient step, ambient motion moves on only once that much time has gathered, and
// then by all of it; other tweens and waiting calls get every frame. Over frames of 1/60 s and
// a step of 1/40 s, ambient motion moves every other frame, and both kinds end where they would
// have without a step.
TEST(JugglerTest, AmbientMotionMovesOnInStepsAndCatchesUp) {
    auto clock = Juggler::create();
    clock->setAmbientStep(1.0 / 40);
    auto steady = std::make_shared<FakeTarget>(), once = std::make_shared<FakeTarget>(),
         endless = std::make_shared<FakeTarget>();
    clock->tween(steady, 1, Easing::linear)->animate(Property::X, 60).markAmbient();
    clock->tween(endless, 10, Easing::linear)->animate(Property::X, 600).repeat(-1);
    clock->tween(once, 1, Easing::linear)->animate(Property::X, 60);
    auto clip = std::make_shared<AmbientClip>();
    clock->add(clip);
    int calls = 0;
    clock->delayedCall(1.0 / 60 + 1e-6, [&] { ++calls; });
    EXPECT_FALSE(clock->onlyAmbient()) << "a tween that plays once is not ambient";

    const double frame = 1.0 / 60;
    clock->advanceTime(frame);
    EXPECT_DOUBLE_EQ((*steady)[Property::X], 0) << "less than a step gathered";
    EXPECT_DOUBLE_EQ((*endless)[Property::X], 0);
    EXPECT_DOUBLE_EQ(clip->played, 0);
    EXPECT_NEAR((*once)[Property::X], 1, 1e-9);
    EXPECT_EQ(calls, 0);
    clock->advanceTime(frame);
    EXPECT_NEAR((*steady)[Property::X], 2, 1e-9) << "two frames' time at once";
    EXPECT_NEAR((*endless)[Property::X], 2, 1e-9);
    EXPECT_NEAR(clip->played, 2 * frame, 1e-12);
    EXPECT_NEAR((*once)[Property::X], 2, 1e-9);
    EXPECT_EQ(calls, 1) << "a waiting call keeps its own time";

    for (int i = 0; i < 58; ++i) clock->advanceTime(frame);
    EXPECT_DOUBLE_EQ((*steady)[Property::X], 60);
    EXPECT_DOUBLE_EQ((*once)[Property::X], 60);
    EXPECT_TRUE(clock->onlyAmbient()) << "only the endless tween and the clip are left";

    // Without a step, ambient motion moves every frame.
    clock->setAmbientStep(0);
    const double before = (*endless)[Property::X];
    clock->advanceTime(frame);
    EXPECT_NEAR((*endless)[Property::X], before + 1, 1e-9);
}
