/*
 * Plays child tweens and calls at set offsets along a line and checks them as one unit. The
 * fixture makes the children without a clock; a test places them with add or append, puts the line
 * on the clock and steps it with run. The tests work out start times and total length, takeover
 * between two children, and pausing or killing the whole.
 */
#include <gtest/gtest.h>

#include "FakeTarget.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"

using namespace engine::anim;

namespace {
class TimelineTest : public ::testing::Test {
protected:
    std::shared_ptr<Juggler> clock = Juggler::create();
    std::shared_ptr<FakeTarget> hero = std::make_shared<FakeTarget>();

    std::shared_ptr<Tween> linear(double seconds) { return Tween::create(hero, seconds, Easing::linear); }
    void run(double seconds) {
        // Steps of 0.125 are exact in binary, so offsets such as 0.25 fall right on a step. The
        // count is rounded to the nearest: 0.75 s gives 6 steps.
        for (int n = static_cast<int>(seconds / 0.125 + 0.5); n > 0; --n) clock->advanceTime(0.125);
    }
};
}  // namespace

TEST_F(TimelineTest, ChildrenStartAtTheirOffsetsAndTheLineCompletesAfterTheLast) {
    auto line = Timeline::create();
    int done = 0, childDone = 0;
    auto a = linear(0.5);
    a->animate(Property::X, 100).onComplete([&] { ++childDone; });
    auto b = linear(0.5);
    b->animate(Property::Y, 100);
    line->add(a, 0).add(b, 0.25).onComplete([&] { ++done; });
    // The child that ends last sets the length: a ends at 0.5, b at 0.25 + 0.5 = 0.75.
    EXPECT_DOUBLE_EQ(line->totalDuration(), 0.75);
    clock->add(line);
    run(0.25);
    EXPECT_DOUBLE_EQ((*hero)[Property::X], 50);
    // b is due at exactly this moment, so it has no time of its own yet and Y still has its start
    // value.
    EXPECT_EQ((*hero)[Property::Y], 0);
    run(0.25);
    EXPECT_EQ(childDone, 1);
    EXPECT_DOUBLE_EQ((*hero)[Property::Y], 50);
    EXPECT_EQ(done, 0);
    run(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clock->size(), 0u);
}

TEST_F(TimelineTest, AppendPlacesAfterEverythingSoFarWithStaggeredStarts) {
    auto line = Timeline::create();
    // The second argument is a gap after the end so far: 0.5 + 0.25 of gap + 0.25 of tween = 1.0.
    line->append(linear(0.5)).append(linear(0.25), 0.25);
    EXPECT_DOUBLE_EQ(line->totalDuration(), 1.0);
    // These calls take no time and the last lies at 0.3, inside the line, so the length stays 1.0.
    for (int i = 0; i < 4; ++i) line->add(DelayedCall::create(0, [] {}), 0.1 * i);
    EXPECT_DOUBLE_EQ(line->totalDuration(), 1.0);

    // Nothing placed after an endless child ever starts.
    auto endless = Timeline::create();
    auto loop = linear(0.5);
    loop->animate(Property::X, 1).repeat(-1).yoyo();
    int calls = 0;
    endless->add(loop).append(DelayedCall::create(0, [&] { ++calls; }));
    clock->add(endless);
    run(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(clock->contains(endless.get()));
}

// The hero's fall: from 0 s turn by -30 degrees over 0.5 s; from 0.2 s turn by +20 and
// sink. The later turn starts from where the first had got to and takes rotation over.
TEST_F(TimelineTest, RelativeChildTakesOverFromAnEarlierOne) {
    auto line = Timeline::create();
    auto turn = linear(0.5);
    turn->animateBy(Property::ROTATION, -30);
    // At 0.25 s the first turn is half done, so this one reads -15 and aims at -15 + 20 = 5; the
    // other -15 is never added.
    auto fall = linear(0.75);
    fall->animateBy(Property::ROTATION, 20).animateBy(Property::Y, 1000);
    line->add(turn, 0).add(fall, 0.25);
    clock->add(line);
    run(0.25);
    EXPECT_DOUBLE_EQ((*hero)[Property::ROTATION], -15);
    run(0.75);
    EXPECT_EQ(turn->state(), ClockItem::State::KILLED);
    EXPECT_DOUBLE_EQ((*hero)[Property::ROTATION], 5);
    EXPECT_DOUBLE_EQ((*hero)[Property::Y], 1000);
}

TEST_F(TimelineTest, PausedAndKilledAsAUnit) {
    auto line = Timeline::create();
    int done = 0;
    auto a = linear(1.0);
    a->animate(Property::X, 100).onComplete([&] { ++done; });
    line->add(a, 0).onComplete([&] { ++done; });
    clock->add(line);
    run(0.25);
    clock->pauseAll();
    run(0.5);
    EXPECT_DOUBLE_EQ((*hero)[Property::X], 25);
    clock->resumeAll();
    run(0.25);
    EXPECT_DOUBLE_EQ((*hero)[Property::X], 50);
    // Killing must run neither the child's handler nor the line's, so both count into done.
    line->kill();
    run(1.0);
    EXPECT_EQ(a->state(), ClockItem::State::KILLED);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ((*hero)[Property::X], 50);
}
