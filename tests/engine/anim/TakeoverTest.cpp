/*
 * Plays two tweens against each other to check which one goes on when both drive the same property
 * of the same target. The table-driven test makes the first tween, steps two clocks together to
 * the moment the second is made, runs both out and looks at completion counts, end states and
 * final values. Two scenarios repeat the rule for an endless loop started in the same frame and
 * for custom properties matched by key. Time moves only through advanceTime, so the results depend
 * on the steps taken and not on the machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/CaseName.h"
#include "FakeTarget.h"
#include "engine/anim/Juggler.h"

using namespace engine::anim;

namespace {
// A first tween drives its properties from 0 to 100 over 1 s; a second one, made later,
// drives its own to 200 over 1 s. Which of the first's properties it takes over, and
// whether the first still completes, is the rule the bubbles' squash and bob rely on.
struct TakeoverCase {
    const char* name;
    std::vector<Property> first;
    std::vector<Property> second;
    double secondMadeAt;
    // Counted from secondMadeAt: made at 0.2 with a delay of 0.5 the second starts at 0.7, while
    // the first still runs; with 1.5 it starts at 1.7, after the first has ended at 1.
    double secondDelay;
    bool otherTarget;
    bool otherClock;
    bool firstCompletes;
    // X of the first tween's target after both have run out. It is 200 even where the first
    // completed, if the second started on X afterwards.
    double finalX;
};
const TakeoverCase kCases[] = {
    {"same property ends the first without completion", {Property::X}, {Property::X}, 0.2, 0, false, false, false, 200},
    {"made in the same frame the later one wins", {Property::X}, {Property::X}, 0.0, 0, false, false, false, 200},
    {"other property leaves the first alone", {Property::X}, {Property::Y}, 0.2, 0, false, false, true, 100},
    {"shared property is taken the rest stays", {Property::X, Property::ALPHA}, {Property::X}, 0.2, 0, false, false, true, 200},
    {"other target is not touched", {Property::X}, {Property::X}, 0.2, 0, true, false, true, 100},
    {"a delayed tween takes over only when it starts", {Property::X}, {Property::X}, 0.2, 0.5, false, false, false, 200},
    {"a tween starting after the first ended takes nothing", {Property::X}, {Property::X}, 0.2, 1.5, false, false, true, 200},
    {"takeover reaches across clocks", {Property::X}, {Property::X}, 0.2, 0, false, true, false, 200},
};
class TakeoverTest : public ::testing::TestWithParam<TakeoverCase> {};
}  // namespace

TEST_P(TakeoverTest, Rule) {
    const auto& c = GetParam();
    auto clock = Juggler::create();
    auto otherClock = Juggler::create();
    auto target = std::make_shared<FakeTarget>();
    auto other = std::make_shared<FakeTarget>();
    int firstDone = 0, secondDone = 0;

    auto first = clock->tween(target, 1.0, Easing::linear);
    for (auto p : c.first) first->animate(p, 100);
    first->onComplete([&] { ++firstDone; });

    const double step = 0.1;
    // Sums of 0.1 are not exact in binary, so the loop up to secondMadeAt allows 1e-9 and makes no
    // extra step when the sum falls just short. For 0.2 it makes two steps; for 0.0 it makes none,
    // and both tweens begin in the same frame.
    double now = 0;
    // Both clocks take the same step, so now is the time on either of them, whichever one carries
    // the second tween.
    auto advance = [&] {
        clock->advanceTime(step);
        otherClock->advanceTime(step);
        now += step;
    };
    while (now + 1e-9 < c.secondMadeAt) advance();
    auto& secondClock = c.otherClock ? otherClock : clock;
    auto second = secondClock->tween(c.otherTarget ? other : target, 1.0, Easing::linear);
    for (auto p : c.second) second->animate(p, 200);
    second->delay(c.secondDelay).onComplete([&] { ++secondDone; });
    while (now < 4) advance();

    EXPECT_EQ(firstDone, c.firstCompletes ? 1 : 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(first->state(), c.firstCompletes ? ClockItem::State::COMPLETED : ClockItem::State::KILLED);
    EXPECT_EQ((*target)[Property::X], c.finalX);
    // Losing one property must not disturb the others: in the shared case ALPHA still ends at 100
    // although X was taken.
    for (auto p : c.first)
        if (std::find(c.second.begin(), c.second.end(), p) == c.second.end()) {
            EXPECT_EQ((*target)[p], 100);
        }
    EXPECT_EQ(clock->size() + otherClock->size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeoverTest, ::testing::ValuesIn(kCases), CaseName());

// The bubble: its appearance tween (scale to 1 over 0.5 s, then the bob) and its squash
// loop start in the same frame; the loop takes the scale over, so the appearance never
// completes and the bob never starts by itself.
TEST(TakeoverScenario, SquashLoopTakesScaleFromTheAppearance) {
    auto clock = Juggler::create();
    auto bubble = std::make_shared<FakeTarget>();
    bool bobStarted = false;
    auto appear = clock->tween(bubble, 0.5, Easing::backOut);
    appear->animate(Property::SCALE_X, 1).animate(Property::SCALE_Y, 1).onComplete([&] { bobStarted = true; });
    auto squash = clock->tween(bubble, 0.3);
    squash->animate(Property::SCALE_X, 1.05).animate(Property::SCALE_Y, 0.92).repeat(-1).yoyo();
    // Sixty frames make 1 s, twice the appearance's length, so it would have completed by now had
    // it kept its properties. The loop is then in its fourth pass of 0.3 s, between its ends,
    // which is why the scale is checked against bounds.
    for (int i = 0; i < 60; ++i) clock->advanceTime(1.0 / 60);
    EXPECT_FALSE(bobStarted);
    EXPECT_EQ(appear->state(), ClockItem::State::KILLED);
    EXPECT_TRUE(clock->contains(squash.get()));
    EXPECT_GE((*bubble)[Property::SCALE_X], 0.0);
    EXPECT_LE((*bubble)[Property::SCALE_X], 1.05);
    EXPECT_LE((*bubble)[Property::SCALE_Y], 1.0);
}

TEST(TakeoverScenario, CustomPropertiesTakeOverByKey) {
    auto clock = Juggler::create();
    // The owner only gives the three tweens a common identity; the values themselves live in the
    // locals behind the getters and setters.
    auto owner = std::make_shared<int>(0);
    double volume = 1, pan = 0;
    CustomProperty vol{"volume", [&] { return volume; }, [&](double v) { volume = v; }};
    CustomProperty pn{"pan", [&] { return pan; }, [&](double v) { pan = v; }};
    int fades = 0;
    auto fade = clock->tween(owner, 1.0);
    fade->animate(vol, 0).onComplete([&] { ++fades; });
    auto sweep = clock->tween(owner, 1.0);
    sweep->animate(pn, 1);
    clock->advanceTime(0.1);
    auto louder = clock->tween(owner, 1.0);
    louder->animate(vol, 1);
    // The short step lets louder start and take the volume from fade, which has already lowered
    // it. The 2 s step is then longer than any tween still needs, so louder and sweep both end at
    // 1.
    clock->advanceTime(0.1);
    clock->advanceTime(2);
    EXPECT_EQ(fades, 0);
    EXPECT_EQ(volume, 1);
    EXPECT_EQ(pan, 1);
}
