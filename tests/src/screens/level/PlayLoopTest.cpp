#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Effects.h"
#include "support/PlayFixture.h"
#include "engine/core/Trace.h"
#include "engine/display/TextField.h"
#include "maths/questions/QuestionVO.h"
#include "screens/level/TopPanelMediator.h"
#include "view/components/InstructionScreen.h"

namespace zumora::testing {
namespace {

using Names = std::vector<std::string>;

class PlayLoop : public PlayFixture {};

// One question answered by a script of answer events, with what the loop must make of it.
struct AnswerScript {
    const char* name;
    const char* steps;  // T: answer time begins, R: right pop, L: last right pop (and completion), W: wrong
    int isCorret;
    int itemCoins;     // right-pop coins + time bonus
    double totalCorrect;
    int hints;
    int skips;
    double bonus;
};

const AnswerScript kScripts[] = {
    {"RightAtOnce", "TL", 1, 4, 1, 0, 0, 3},
    {"WrongThenRight", "TWL", 0, 1, 0, 0, 0, 0},
    {"TwoRightPopsTheFirstAfterAWrongDoesNotCount", "TWRL", 0, 2, 1, 0, 0, 0},
    {"WrongWrongPausesForTheHintAndPlayGoesOn", "TWWL", 0, 1, 0, 1, 0, 0},
    {"ARightAnswerBreaksTheRowSoNoSkip", "TWWRWL", 0, 2, 0, 1, 0, 0},
    {"ThreeWrongSkipsTheQuestion", "TWWW", 0, 0, 0, 1, 1, 0},
    {"WrongBeforeTheAnswerTimeThenTheBarStartsAfresh", "WTL", 0, 4, 0, 0, 0, 3},
};

class AnswerScripts : public PlayLoop, public ::testing::WithParamInterface<AnswerScript> {};

TEST_P(AnswerScripts, SummaryAndRecordOfTheQuestion) {
    const AnswerScript& script = GetParam();
    startLevel(testLevel(testItems(2), "2"));
    auto view = mechanic();
    ASSERT_TRUE(view);
    for (const char* step = script.steps; *step; ++step) {
        switch (*step) {
            case 'T': beginAnswerTime(); break;
            case 'R': view->right(); break;
            case 'L': view->rightAndComplete(); break;
            case 'W': view->wrong(); break;
        }
        runner.advance(100);
    }
    runner.advance(600);  // the skip's 0.5 s, when there is one
    EXPECT_EQ(view->hints, script.hints);
    EXPECT_EQ(view->skips, script.skips);
    ASSERT_EQ(summary().itemData.size(), 0u);  // only made at the level's end
    EXPECT_EQ(AppConstants::totalQuestions, 1);
    ASSERT_FALSE(recorder->coins.empty());
    EXPECT_EQ(recorder->coins.back(), script.bonus);
    EXPECT_EQ(summary().totalCorrect, script.totalCorrect);
    EXPECT_EQ(summary().totalQues, 1);  // the question's needed pop stays in, skipped or not
    toNextQuestion();
    // Second question: right at once, so the level ends.
    beginAnswerTime();
    mechanic()->rightAndComplete();
    runner.advance(800);
    ASSERT_EQ(summary().itemData.size(), 2u);
    const PlatformItemVO& item = summary().itemData[0];
    EXPECT_EQ(item.itemID, "1");
    EXPECT_EQ(item.item_pos, 1);
    EXPECT_EQ(item.isCorret, script.isCorret);
    EXPECT_EQ(item.coins, script.itemCoins);
    EXPECT_EQ(summary().itemData[1].isCorret, 1);
    EXPECT_EQ(summary().itemData[1].item_pos, 2);
    EXPECT_EQ(summary().totalCorrect, script.totalCorrect + 1);
    EXPECT_EQ(summary().totalQues, 2);
}

INSTANTIATE_TEST_SUITE_P(PlayLoop, AnswerScripts, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayLoop, NotificationsOfOneRightAnswerComeInTheirOrder) {
    startLevel(testLevel(testItems(2), "2"));
    beginAnswerTime();
    EXPECT_EQ(recorder->take(), (Names{"TimeBarViewresetQT", "TimeBarViewstartQT"}));
    mechanic()->rightAndComplete();
    EXPECT_EQ(recorder->take(), (Names{"positiveFeedback", "exhaustTmer", "positiveFeedback"}));
    EXPECT_EQ(recorder->coins, (std::vector<double>{1, 3}));
    runner.advance(150);
    EXPECT_EQ(recorder->take(), (Names{"inc_score", "inc_score"}));
    EXPECT_EQ(ScoreProxy::score, 4);
    runner.advance(600);
    EXPECT_EQ(recorder->take(), (Names{"TimeBarViewresetQT", "updateProgress", "TimeBarViewresetQT"}));
    EXPECT_EQ(game()->progressBar()->currentTxt()->text(), "2");
}

TEST_F(PlayLoop, AWrongAnswerTakesTheBarAwayAndFlashesRed) {
    startLevel(testLevel(testItems(2), "2"));
    beginAnswerTime();
    recorder->take();
    mechanic()->wrong();
    EXPECT_EQ(recorder->take(), (Names{"negativeFeedback", "removeTimer"}));
    EXPECT_EQ(TimeBarView::getQuestionCoins(), 0);
    ASSERT_TRUE(FWHelper::redTint);
    EXPECT_EQ(FWHelper::redTint->parent(), runner.stage());
    runner.advance(350);
    EXPECT_EQ(FWHelper::redTint->parent(), nullptr);
    mechanic()->wrong();
    EXPECT_EQ(recorder->take(), (Names{"negativeFeedback", "removeTimer", "TimeBarViewstopQT", "TimeBarViewresumeQT"}));
    EXPECT_FALSE(playArea()->isPaused());
    EXPECT_TRUE(mechanic()->visible());
}

TEST_F(PlayLoop, TheSkipRemovesTheBubblesAtOnceAndCompletesHalfASecondLater) {
    startLevel(testLevel(testItems(2, "LinePop"), "2"));
    beginAnswerTime();
    auto view = mechanic();
    view->wrong();
    view->wrong();
    recorder->take();
    view->wrong();
    EXPECT_EQ(view->skips, 1);
    EXPECT_EQ(view->removes, 1);  // the number line goes with its bubbles
    EXPECT_TRUE(view->bubbles().empty());
    view->complete();  // a completion after the skip is not heard
    runner.advance(450);
    EXPECT_EQ(AppConstants::totalQuestions, 0);
    view->wrong();  // nor a fourth wrong answer
    runner.advance(100);
    EXPECT_EQ(AppConstants::totalQuestions, 1);
    EXPECT_EQ(recorder->coins.back(), 0);
    EXPECT_EQ(view->skips, 1);
}

// A sorting or skip-counting question shows its demonstration until the first right tap; a
// skip before that tap must end it for good, or the next drag question takes its first drag
// for the demonstration's end and holds every animation until the finger lifts.
TEST_F(PlayLoop, RegressionASkipDuringTheDemonstrationClearsItsFlag) {
    startLevel(testLevel(testItems(2, "SkipCounting"), "2"));
    beginAnswerTime();
    InstructionScreen::loop = true;  // as the view does when its demonstration starts
    auto view = mechanic();
    for (int i = 0; i < 3; ++i) view->wrong();
    EXPECT_EQ(view->skips, 1);
    EXPECT_FALSE(InstructionScreen::loop);
    runner.advance(1000);
    EXPECT_EQ(AppConstants::totalQuestions, 1);
    EXPECT_FALSE(InstructionScreen::loop);
}

TEST_F(PlayLoop, ACompletionHeardTwiceCompletesOnce) {
    startLevel(testLevel(testItems(3), "3"));
    beginAnswerTime();
    auto view = mechanic();
    view->rightAndComplete();
    view->complete();
    EXPECT_EQ(AppConstants::totalQuestions, 1);
}

TEST_F(PlayLoop, TheFirstQuestionOfEachMechanicSetsTheDemoFlag) {
    auto items = testItems(3);
    items[1].mechanic = "LinePop";
    startLevel(testLevel(items, "4"));
    EXPECT_TRUE(AppConstants::instructionFlag);
    EXPECT_EQ(AppConstants::curMechanicCount, 0);
    const std::vector<std::pair<int, bool>> expected = {{0, true}, {1, false}, {2, false}};
    for (const auto& [count, flag] : expected) {
        AppConstants::instructionFlag = false;  // as a mechanic clears it when it starts a demonstration
        beginAnswerTime();
        mechanic()->rightAndComplete();
        toNextQuestion();
        EXPECT_EQ(AppConstants::curMechanicCount, count) << mechanic()->mechanicName();
        EXPECT_EQ(AppConstants::instructionFlag, flag) << mechanic()->mechanicName();
    }
    EXPECT_EQ(playArea()->mechanicCountArr(), (std::array<int, 5>{1, 0, 3, 0, 0}));
}

TEST_F(PlayLoop, AQuestionAskedAgainKeepsItsFirstRecordAndSumsItsTimes) {
    startLevel(testLevel(testItems(1), "2"));
    beginAnswerTime();
    runner.advance(1000);
    mechanic()->rightAndComplete();
    toNextQuestion();
    beginAnswerTime();
    mechanic()->wrong();
    runner.advance(500);
    mechanic()->rightAndComplete();
    runner.advance(800);
    ASSERT_EQ(summary().itemData.size(), 1u);
    const PlatformItemVO& item = summary().itemData[0];
    EXPECT_EQ(item.isCorret, 1);
    EXPECT_EQ(item.coins, 4);
    EXPECT_EQ(item.noOfAttempts, 2);
    EXPECT_NEAR(item.reactionTime, summary().totRxntime, 1e-9);
    EXPECT_NEAR(summary().totRxntime, summary().totalTime, 1e-9);
    EXPECT_NEAR(item.reactionTime, 1.0 + 0.6, 0.15);
}

TEST_F(PlayLoop, AnUnknownMechanicIsSkippedWithoutPopsBonusOrRecord) {
    auto items = testItems(2);
    items[0].mechanic = "Juggling";
    engine::core::TraceCapture trace;
    startLevel(testLevel(items, "2"));
    EXPECT_TRUE(trace.contains("Juggling"));
    toNextQuestion();
    EXPECT_EQ(AppConstants::totalQuestions, 1);
    beginAnswerTime();
    mechanic()->rightAndComplete();
    runner.advance(800);
    ASSERT_EQ(summary().itemData.size(), 1u);
    EXPECT_EQ(summary().itemData[0].itemID, "2");
    EXPECT_EQ(summary().totalQues, 1);
    EXPECT_TRUE(facade->hasMediator("GameScreenMediator"));
    EXPECT_FALSE(facade->hasMediator(PlayAreaMediator::NAME));  // the level ended
}

// A question whose bubble list is empty can be neither answered nor failed three times: the
// level used to wait for ever. It is skipped as after three wrong answers, without a bonus.
TEST_F(PlayLoop, RegressionAQuestionWithNoBubblesIsSkippedInsteadOfWaitingForEver) {
    auto items = testItems(2);
    items[0].bubbles.clear();
    engine::core::TraceCapture trace;
    startLevel(testLevel(items, "2"));
    EXPECT_TRUE(trace.contains("has no bubbles"));
    runner.advance(450);
    EXPECT_EQ(AppConstants::totalQuestions, 0);
    runner.advance(100);
    EXPECT_EQ(AppConstants::totalQuestions, 1);
    EXPECT_EQ(recorder->coins.back(), 0);
    toNextQuestion();
    beginAnswerTime();
    mechanic()->rightAndComplete();
    runner.advance(800);
    ASSERT_EQ(summary().itemData.size(), 2u);
    EXPECT_EQ(summary().itemData[0].itemID, "1");
    EXPECT_EQ(summary().itemData[0].isCorret, 0);
    EXPECT_EQ(summary().itemData[0].coins, 0);
    EXPECT_EQ(summary().itemData[1].isCorret, 1);
}

TEST_F(PlayLoop, NoQuestionToAskEndsTheLevelInsteadOfWaiting) {
    startLevel("<level><LID>5</LID><global-data><data><totalTrials>3</totalTrials></data></global-data>"
               "<items type=\"array\"></items></level>");
    EXPECT_FALSE(facade->hasMediator(PlayAreaMediator::NAME));
    EXPECT_TRUE(game()->levelEnding());
}

TEST_F(PlayLoop, ReplayFromTheReportCardEndsWithoutItemRecords) {
    AppConstants::activityBool = true;
    startLevel(testLevel(testItems(1), "1"));
    beginAnswerTime();
    mechanic()->rightAndComplete();
    runner.advance(800);
    EXPECT_TRUE(summary().itemData.empty());
    EXPECT_EQ(summary().totalCorrect, 1);
}

}  // namespace
}  // namespace zumora::testing
