/*
 * Follows a tween on a clock from the reading of its start values to its end. The fixture's linear
 * puts a tween of the shared target on the clock with a completion counter; the tests give it
 * properties, advance the clock by chosen steps and compare the target with values worked out by
 * hand. They go through delays, relative ends, repeats, curves, a target that disappears and
 * handlers that start further tweens. The repeat table runs on a clock and target of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/CaseName.h"
#include "FakeTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

using namespace engine::anim;

namespace {
class TweenTest : public ::testing::Test {
protected:
    std::shared_ptr<Juggler> clock = Juggler::create();
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
    int completions = 0;

    // Linear easing makes each value a plain share of the time passed, which keeps the expected
    // numbers easy to work out.
    std::shared_ptr<Tween> linear(double seconds) {
        auto t = clock->tween(target, seconds, Easing::linear);
        t->onComplete([this] { ++completions; });
        return t;
    }
};
}  // namespace

TEST_F(TweenTest, MovesToItsEndAndCompletesOnceAfterLeavingTheClock) {
    (*target)[Property::X] = 10;
    auto t = linear(1.0);
    t->animate(Property::X, 110).animate(Property::ALPHA, 0.5);
    // Starts as true so that the check below also fails if the handler never runs.
    bool onClockAtCompletion = true;
    // This takes the place of the handler set in linear, so it has to count as well; with both in
    // force completions would reach 2.
    t->onComplete([&] { ++completions; onClockAtCompletion = clock->contains(t.get()); });
    // A quarter of the way: X is 10 + 100 * 0.25 = 35, and ALPHA, which starts at 0, is 0.5 * 0.25
    // = 0.125.
    clock->advanceTime(0.25);
    EXPECT_DOUBLE_EQ((*target)[Property::X], 35);
    EXPECT_DOUBLE_EQ((*target)[Property::ALPHA], 0.125);
    clock->advanceTime(0.75);
    // Compared exactly, because the last step must leave the very value asked for and not a
    // rounded one.
    EXPECT_EQ((*target)[Property::X], 110);
    EXPECT_EQ((*target)[Property::ALPHA], 0.5);
    EXPECT_EQ(t->state(), ClockItem::State::COMPLETED);
    EXPECT_FALSE(onClockAtCompletion);
    clock->advanceTime(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOut) {
    auto t = clock->tween(target, 1.0);
    t->animate(Property::Y, 100);
    // Quadratic ease-out at half time gives 1 - (1 - 0.5)^2 = 0.75 of the way.
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ((*target)[Property::Y], 75);
}

// Start values are read when the delay has passed, so a caller may set the property
// after making the tween (fade-in sets alpha 0, then tweens it to 1).
TEST_F(TweenTest, DelayReadsStartValuesWhenItEnds) {
    auto t = linear(1.0);
    t->animate(Property::X, 120).delay(0.5);
    clock->advanceTime(0.25);
    (*target)[Property::X] = 20;
    // The clock now stands exactly at the end of the delay: the tween starts and reads 20, but has
    // used none of its second. Half a second later X is 20 + (120 - 20) * 0.5 = 70.
    clock->advanceTime(0.25);
    EXPECT_TRUE(t->isStarted());
    EXPECT_EQ((*target)[Property::X], 20);
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ((*target)[Property::X], 70);
    EXPECT_DOUBLE_EQ(t->totalDuration(), 1.5);
}

TEST_F(TweenTest, RelativeTargetsAddToTheValueAtTheStart) {
    (*target)[Property::ROTATION] = 1.0;
    auto t = linear(1.0);
    // The end is worked out at the start, not here: 2.0 - 0.5 = 1.5. Adding to the value present
    // at this call would give 0.5.
    t->animateBy(Property::ROTATION, -0.5).delay(0.2);
    (*target)[Property::ROTATION] = 2.0;
    clock->advanceTime(1.2);
    EXPECT_DOUBLE_EQ((*target)[Property::ROTATION], 1.5);
}

TEST_F(TweenTest, CustomPropertyGoesThroughItsSetter) {
    double volume = 1.0;
    auto t = linear(1.0);
    t->animate(CustomProperty{"volume", [&] { return volume; }, [&](double v) { volume = v; }}, 0.0);
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(volume, 0.5);
    clock->advanceTime(0.5);
    EXPECT_EQ(volume, 0.0);
    EXPECT_EQ(completions, 1);
}

namespace {
struct RepeatCase {
    const char* name;
    // Passes after the first, so 2 means three in all; -1 repeats without end.
    int repeat;
    // Every second pass runs backwards: at 1.25 s the tween is a quarter of the way back, at 75.
    bool yoyo;
    // The wait between two passes, during which the value stays where the pass left it. With 0.5
    // the second pass runs from 1.5 to 2.5 s.
    double repeatDelay;
    double probeAt;     // seconds from the start
    double probeValue;  // x at that time (tween 0 -> 100 over 1 s, linear)
    double endsAt;      // seconds until completion (-1: never)
    // Not compared in the endless case, where the test returns before reaching it.
    double endValue;
};
const RepeatCase kRepeatCases[] = {
    {"once", 0, false, 0, 0.5, 50, 1.0, 100},
    {"three passes forward", 2, false, 0, 1.25, 25, 3.0, 100},
    {"yoyo comes back to the start", 1, true, 0, 1.25, 75, 2.0, 0},
    {"yoyo with an even repeat ends forward", 2, true, 0, 2.5, 50, 3.0, 100},
    {"repeat delay holds the end of the pass", 1, false, 0.5, 1.25, 100, 2.5, 100},
    {"endless never completes", -1, true, 0, 3.25, 75, -1, 0},
};
class TweenRepeatTest : public ::testing::TestWithParam<RepeatCase> {};
}  // namespace

TEST_P(TweenRepeatTest, PassesAndCompletion) {
    const auto& c = GetParam();
    auto clock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    int completions = 0;
    auto t = clock->tween(target, 1.0, Easing::linear);
    t->animate(Property::X, 100).repeat(c.repeat).yoyo(c.yoyo).repeatDelay(c.repeatDelay);
    t->onComplete([&] { ++completions; });
    const double step = 0.125;  // exact in binary, so pass ends fall on steps
    double now = 0;
    auto runTo = [&](double until) {
        while (now + 1e-9 < until) {
            clock->advanceTime(step);
            now += step;
        }
    };
    runTo(c.probeAt);
    EXPECT_NEAR((*target)[Property::X], c.probeValue, 1e-6);
    if (c.endsAt < 0) {
        runTo(100);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(clock->contains(t.get()));
        return;
    }
    // One step before the end there must be no completion, and the next step must bring it. The 2
    // s after that show that it does not come again.
    runTo(c.endsAt - step);
    EXPECT_EQ(completions, 0);
    runTo(c.endsAt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*target)[Property::X], c.endValue);
    runTo(c.endsAt + 2);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenRepeatTest, ::testing::ValuesIn(kRepeatCases),
                         CaseName());

// The target is held weakly: once it is gone, its tween does nothing more and ends
// without telling anyone.
TEST_F(TweenTest, TargetGoneEndsTheTweenWithoutCompletion) {
    auto t = linear(1.0);
    t->animate(Property::X, 100);
    clock->advanceTime(0.5);
    std::weak_ptr<FakeTarget> watch = target;
    // The fixture holds the only strong reference, so this destroys the target; the expired watch
    // shows that the tween does not keep it alive.
    target.reset();
    EXPECT_TRUE(watch.expired());
    // Long enough to pass the tween's end, so a completion would show up here.
    clock->advanceTime(1.0);
    EXPECT_EQ(t->state(), ClockItem::State::KILLED);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clock->size(), 0u);
}

// A completion step may dispose the target and start the next tween on it: the tween
// has already left the clock, so nothing it names dangles.
TEST_F(TweenTest, CompletionMayDisposeTargetAndStartAnother) {
    auto t = clock->tween(target, 0.5, Easing::linear);
    t->animate(Property::X, 50);
    std::shared_ptr<Tween> next;
    t->onComplete([&] {
        // The first tween has already written its end value, so this one starts from 50. Made
        // during the clock's step, it does not move until the next one: X is still 50 after this
        // step and 25 half way through.
        next = clock->tween(target, 0.5, Easing::linear);
        next->animate(Property::X, 0).onComplete([&] {
            Juggler::killEverywhere(target);
            target.reset();
        });
    });
    clock->advanceTime(0.5);
    ASSERT_TRUE(next);
    EXPECT_EQ((*target)[Property::X], 50);
    clock->advanceTime(0.25);
    EXPECT_DOUBLE_EQ((*target)[Property::X], 25);
    clock->advanceTime(0.25);
    EXPECT_FALSE(target);
    // killEverywhere was called from this tween's own completion, and must not turn its state into
    // KILLED.
    EXPECT_EQ(next->state(), ClockItem::State::COMPLETED);
    clock->advanceTime(0.25);
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(TweenTest, CurveThroughAPointPassesItHalfWayAndEndsOnTheLastPoint) {
    (*target)[Property::X] = 0;
    (*target)[Property::Y] = 0;
    auto t = linear(1.0);
    // The path begins where the target stands. The first listed point is passed at half time and
    // the second is the end; the last argument turns the target along the way.
    t->moveAlong(CurvePath({{150, -150}, {600, 1100}}, CurvePath::Kind::THROUGH), true);
    clock->advanceTime(0.5);
    EXPECT_NEAR((*target)[Property::X], 150, 1e-9);
    EXPECT_NEAR((*target)[Property::Y], -150, 1e-9);
    clock->advanceTime(0.5);
    EXPECT_EQ((*target)[Property::X], 600);
    EXPECT_EQ((*target)[Property::Y], 1100);
    // Turned along the path: heading down-right at the end.
    EXPECT_GT((*target)[Property::ROTATION], 0.0);
    EXPECT_LT((*target)[Property::ROTATION], std::numbers::pi / 2);
}

TEST_F(TweenTest, CurveWithControlPointsIsABezier) {
    (*target)[Property::X] = 0;
    (*target)[Property::Y] = 0;
    auto quad = linear(1.0);
    // The first point only pulls the curve and the second ends it, so half way Y is 0.5 * 100 = 50
    // and never reaches the control point's 100.
    quad->moveAlong(CurvePath({{100, 100}, {200, 0}}, CurvePath::Kind::CONTROL));
    clock->advanceTime(0.5);
    // 0.25 * P0 + 0.5 * C + 0.25 * P2
    EXPECT_NEAR((*target)[Property::X], 100, 1e-9);
    EXPECT_NEAR((*target)[Property::Y], 50, 1e-9);
    clock->advanceTime(0.5);

    auto other = std::make_shared<FakeTarget>();
    auto cubic = clock->tween(other, 1.0, Easing::linear);
    // Three points make a cubic with two controls. Half way X is (0 + 0 + 300 + 100) / 8 = 50 and
    // Y is (0 + 300 + 300 + 0) / 8 = 75.
    cubic->moveAlong(CurvePath({{0, 100}, {100, 100}, {100, 0}}, CurvePath::Kind::CONTROL));
    clock->advanceTime(0.5);
    // (P0 + 3 C1 + 3 C2 + P3) / 8
    EXPECT_NEAR((*other)[Property::X], 50, 1e-9);
    EXPECT_NEAR((*other)[Property::Y], 75, 1e-9);
}

TEST_F(TweenTest, UpdateRunsAfterEachMoveAndStartOnce) {
    int updates = 0, starts = 0;
    auto t = linear(1.0);
    t->animate(Property::X, 1).delay(0.5).onUpdate([&] { ++updates; }).onStart([&] { ++starts; });
    // Ten steps go on to 2.5 s, past the end at 1.5 s, so updates sent after the end would be
    // counted too.
    for (int i = 0; i < 10; ++i) clock->advanceTime(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 5);  // at 0.5, 0.75, 1, 1.25 and 1.5 s
}
