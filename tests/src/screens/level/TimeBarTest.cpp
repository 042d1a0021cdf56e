#include <gtest/gtest.h>

#include <string>

#include "support/PlayFixture.h"
#include "engine/display/TextField.h"
#include "screens/level/TopPanelMediator.h"

namespace zumora::testing {
namespace {

class TimeBar : public PlayFixture {
protected:
    std::shared_ptr<TimeBarView> bar() {
        return facade->retrieveMediator<TopPanelMediator>(TopPanelMediator::NAME)->timeBar();
    }
    // Starts a level of one question of the given seconds and begins its answer time.
    void answering(const std::string& seconds) {
        auto items = testItems(2);
        for (auto& item : items) item.quesTime = seconds;
        startLevel(testLevel(items, "2"));
        beginAnswerTime();
    }
    double bonusAfter(double ms) {
        runner.advance(ms);
        mechanic()->rightAndComplete();
        return recorder->coins.back();
    }
};

struct BonusCase {
    const char* name;
    double ms;
    double bonus;
};

const BonusCase kBonus[] = {
    {"InTheFirstThird", 3200, 3},
    {"InTheSecondThird", 3400, 2},
    {"InTheLastThird", 9500, 1},
    {"AfterTheTime", 10200, 0},
};

class BonusByThirds : public TimeBar, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusByThirds, OfATenSecondQuestion) {
    answering("10");
    EXPECT_EQ(bonusAfter(GetParam().ms), GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(TimeBar, BonusByThirds, ::testing::ValuesIn(kBonus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeBar, APauseInTheFirstThirdEndsItAFullThirdAfterTheResume) {
    answering("10");
    runner.advance(2000);
    pressPause();
    runner.advance(60000);
    EXPECT_EQ(TimeBarView::questionTimerPos, 3);
    const double drained = bar()->barScale();
    pressContinue();
    EXPECT_NEAR(bar()->barScale(), drained, 0.01);  // the drain goes on where it stopped (the tap took two frames)
    runner.advance(3300);
    EXPECT_EQ(TimeBarView::questionTimerPos, 3);
    runner.advance(100);
    EXPECT_EQ(TimeBarView::questionTimerPos, 2);
}

TEST_F(TimeBar, TimeRunsOutTheBarGoesAndTheQuestionGoesOn) {
    answering("3");
    runner.advance(3100);
    EXPECT_EQ(TimeBarView::questionTimerPos, 0);
    EXPECT_EQ(bar()->timerTxt()->text(), "0");
    runner.advance(600);
    EXPECT_FALSE(bar()->visible());
    EXPECT_TRUE(mechanic());
    mechanic()->rightAndComplete();
    EXPECT_EQ(recorder->coins.back(), 0);
}

TEST_F(TimeBar, CountdownShowsTheSecondsLeft) {
    answering("5");
    EXPECT_EQ(bar()->timerTxt()->text(), "5");
    runner.advance(2050);
    EXPECT_EQ(bar()->timerTxt()->text(), "3");
    mechanic()->rightAndComplete();
    runner.advance(900);  // drained in 0.8 s
    EXPECT_DOUBLE_EQ(bar()->barScale(), 1);  // and full again for the next question
    EXPECT_EQ(bar()->timerTxt()->text(), "5");
}

// A question time that is not a positive whole number gives no time at all: bonus 0 at once,
// the bar slides away and the countdown shows "0" without ticking (never below 0).
class BadQuestionTime : public TimeBar, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadQuestionTime, GivesBonusZeroAndAStillCountdown) {
    answering(GetParam());
    EXPECT_EQ(TimeBarView::questionTimerPos, 0);
    EXPECT_FALSE(bar()->thirdsTimer());
    EXPECT_FALSE(bar()->countdownTimer());
    runner.advance(3000);
    EXPECT_EQ(bar()->timerTxt()->text(), "0");
    EXPECT_FALSE(bar()->visible());
    EXPECT_EQ(bonusAfter(0), 0);
}

INSTANTIATE_TEST_SUITE_P(TimeBar, BadQuestionTime, ::testing::Values("0", "", "abc", "-4", "2.5"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "Time_" + name + std::to_string(info.index);
                         });

TEST_F(TimeBar, AResumeBeforeTheAnswerTimeRestartsTheLastThirdsTimer) {
    answering("3");
    mechanic()->rightAndComplete();
    toNextQuestion();  // the next question waits for its answer time
    EXPECT_EQ(TimeBarView::questionTimerPos, 3);
    pressPause();
    pressContinue();
    runner.advance(1100);
    EXPECT_EQ(TimeBarView::questionTimerPos, 2);  // the previous question's timer, from its reset state
    beginAnswerTime();
    EXPECT_EQ(TimeBarView::questionTimerPos, 3);
}

}  // namespace
}  // namespace zumora::testing
