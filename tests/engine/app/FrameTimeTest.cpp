#include "engine/app/FrameTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::app::FixedStep;
using engine::app::FrameClock;

// The wall time between frames, and the game step each frame must get.
struct ClockCase {
    const char* name;
    std::vector<double> wallGapsMs;
    std::vector<double> stepsMs;
};

class FrameClockSteps : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockSteps, FollowTheWallButNeverJump) {
    const ClockCase& c = GetParam();
    auto wall = std::make_shared<engine::core::ManualClock>();
    FrameClock clock(wall);
    double game = 0;
    for (std::size_t i = 0; i < c.wallGapsMs.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        wall->advance(c.wallGapsMs[i]);
        EXPECT_DOUBLE_EQ(clock.tick(), c.stepsMs[i]);
        game += c.stepsMs[i];
        EXPECT_DOUBLE_EQ(clock.nowMs(), game);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockSteps,
    ::testing::Values(ClockCase{"SixtyFramesASecond", {16, 17, 16}, {16, 17, 16}},
                      ClockCase{"NoTimeBetweenFrames", {0, 0}, {0, 0}},
                      ClockCase{"AStepOfJustTheLongest", {100}, {100}},
                      ClockCase{"AWindowDraggedForThreeSeconds", {16, 3000, 16}, {16, 100, 16}},
                      ClockCase{"AMachineWokenAfterAnHour", {3600000, 16}, {100, 16}}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// The window loop sleeps until the next timer is due when nothing moves: that sleep is game
// time, so the timer fires on time; only a stall beyond it is held back.
TEST(FrameClock, TheSleepTheLoopMeantCountsInFull) {
    auto wall = std::make_shared<engine::core::ManualClock>();
    FrameClock clock(wall);
    wall->advance(500);
    EXPECT_DOUBLE_EQ(clock.tick(500), 500);
    wall->advance(3000);
    EXPECT_DOUBLE_EQ(clock.tick(500), 500 + FrameClock::MAX_STEP_MS);
    wall->advance(16);
    EXPECT_DOUBLE_EQ(clock.tick(-5), 16);
}

// Stamps written into records must still say when things happened.
TEST(FrameClock, DatesStayOnTheWallClock) {
    auto wall = std::make_shared<engine::core::ManualClock>(1.7e12);
    FrameClock clock(wall);
    wall->advance(3000);
    clock.tick();
    EXPECT_DOUBLE_EQ(clock.nowMs(), FrameClock::MAX_STEP_MS);
    EXPECT_DOUBLE_EQ(clock.epochMs(), 1.7e12 + 3000);
}

// The frame times given one after another, and the logic steps each frame must run.
struct StepCase {
    const char* name;
    std::vector<double> framesMs;
    std::vector<int> steps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, GatherFrameTimeIntoWholeSteps) {
    const StepCase& c = GetParam();
    FixedStep fixed;
    for (std::size_t i = 0; i < c.framesMs.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(fixed.advance(c.framesMs[i]), c.steps[i]);
        EXPECT_GE(fixed.alpha(), 0);
        EXPECT_LT(fixed.alpha(), 1);
    }
}

constexpr double STEP = FixedStep::STEP_MS;

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedSteps,
    ::testing::Values(StepCase{"OneStepPerFrameAtSixtyFrames", {STEP, STEP, STEP}, {1, 1, 1}},
                      StepCase{"ShortFramesGatherIntoAStep", {10, 10, 10}, {0, 1, 0}},
                      StepCase{"ALongFrameRunsSeveralSteps", {50.5}, {3}},
                      StepCase{"ANegativeFrameAddsNothing", {-20, 10}, {0, 0}},
                      StepCase{"TimeBeyondTheMostStepsIsDropped", {1005, STEP}, {FixedStep::MAX_STEPS, 1}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(FixedStep, AlphaIsHowFarIntoTheNextStep) {
    FixedStep fixed(20);
    EXPECT_EQ(fixed.advance(25), 1);
    EXPECT_DOUBLE_EQ(fixed.alpha(), 0.25);
    EXPECT_EQ(fixed.advance(15), 1);
    EXPECT_DOUBLE_EQ(fixed.alpha(), 0);
}

}  // namespace
