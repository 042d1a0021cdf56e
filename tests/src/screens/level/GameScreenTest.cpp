#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayFixture.h"
#include "engine/core/Trace.h"
#include "engine/display/Button.h"
#include "engine/display/Touch.h"
#include "engine/display/TouchEvent.h"
#include "model/platform/PlatformMode.h"
#include "screens/level/GoldenCoinView.h"
#include "view/components/PauseMenuView.h"
#include "screens/level/ScoreBar.h"
#include "view/components/TimeUpTxt.h"
#include "mechanics/FeedBackMediator.h"
#include "screens/level/TopPanelMediator.h"

namespace zumora::testing {
namespace {

using Names = std::vector<std::string>;

class GameScreen : public PlayFixture {
protected:
    void playOneRight() {
        beginAnswerTime();
        mechanic()->rightAndComplete();
    }
    bool screen(const char* name) { return facade->hasMediator(name); }
};

TEST_F(GameScreen, LevelStartCountsForTheCurrentPlayerOnly) {
    AppConstants::curUser = 2;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2, nlohmann::json{{"name", "Bo"}});
    AppConstants::levelsAttempted2 = 4;
    startLevel(testLevel(testItems(2), "2"));
    EXPECT_EQ(AppConstants::levelsAttempted2, 5);
    EXPECT_EQ(AppConstants::levelsAttempted1, 0);
    auto two = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2);
    auto one = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*two)["levelsAttempted"], 5);
    EXPECT_FALSE(one->contains("levelsAttempted"));
}

TEST_F(GameScreen, TheStageHoldsTheHeadsUpDisplayUnderTheQuestion) {
    startLevel(testLevel(testItems(2), "2"));
    auto stage = runner.stage();
    auto bar = facade->retrieveMediator<TopPanelMediator>(TopPanelMediator::NAME)->timeBar();
    ASSERT_GE(stage->numChildren(), 6);
    EXPECT_EQ(stage->getChildAt(0), bar);  // hidden behind the background until the time begins
    EXPECT_EQ(stage->getChildAt(1), AppConstants::gameBG);
    EXPECT_EQ(stage->getChildAt(2), GameScreenMediator::pauseBtn);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), mechanic());
    EXPECT_EQ(game()->progressBar()->totalTxt()->text(), "2");
    beginAnswerTime();
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), bar);
}

// Level end of an ordinary standalone level: 0.7 s after the last question "levelComplete",
// 0.3 s later the bonus round (no pause button), 4 s later "Time up!", 0.6 s later the score screen.
TEST_F(GameScreen, TheLevelEndRunsBonusRoundTimeUpAndScoreScreenOnTime) {
    startLevel(testLevel(testItems(1), "1"));
    playOneRight();
    runner.advance(750);
    EXPECT_FALSE(screen(PlayAreaMediator::NAME));
    EXPECT_FALSE(screen(TopPanelMediator::NAME));
    EXPECT_TRUE(game()->levelEnding());
    EXPECT_FALSE(game()->bonusLayer());
    runner.advance(300);
    ASSERT_TRUE(game()->bonusLayer());
    EXPECT_EQ(GameScreenMediator::pauseBtn->parent(), nullptr);
    EXPECT_EQ(game()->progressBar()->holder()->parent(), nullptr);
    EXPECT_EQ(runner.stage()->getChildAt(runner.stage()->numChildren() - 1), game()->bonusLayer());
    // Each coin tapped in the bonus round adds exactly one coin.
    const double before = ScoreProxy::score;
    game()->bonusLayer()->hitPoint = {300, 300};
    game()->bonusLayer()->dispatchEventWith(std::string(GoldenCoinView::POSITIVE_FEEDBACK));
    runner.advance(200);
    EXPECT_EQ(ScoreProxy::score, before + 1);
    runner.advance(3850);
    EXPECT_TRUE(FeedBackMediator::timeUpText());
    EXPECT_EQ(game()->scoreBar()->holder()->parent(), nullptr);
    EXPECT_FALSE(screen("ScoreScreenMediator"));
    runner.advance(700);
    EXPECT_TRUE(screen("ScoreScreenMediator"));
    EXPECT_FALSE(screen(GameScreenMediator::NAME));
    EXPECT_FALSE(screen(FeedBackMediator::NAME));
    EXPECT_TRUE(backend->saves.empty());  // the score screen keeps the records of a finished level
}

TEST_F(GameScreen, AReplayFromTheReportCardGoesBackToItWithoutBonusRound) {
    AppConstants::activityBool = true;
    startLevel(testLevel(testItems(1), "1"));
    playOneRight();
    runner.advance(1100);
    EXPECT_FALSE(game() && game()->bonusLayer());
    runner.advance(400);
    EXPECT_TRUE(screen("ReportScreenMediator"));
}

TEST_F(GameScreen, ParentModeEndsHostedPlayAfterTheFade) {
    int completes = 0;
    runner.runtime().classicStage()->addEventListener("onComplete", [&](engine::display::Event&) { ++completes; });
    startLevel(testLevel(testItems(1), "1"));
    AppConstants::PLATFORM_MODE = std::string(PlatformMode::PARENT);
    playOneRight();
    runner.advance(1000);
    EXPECT_EQ(completes, 0);
    runner.advance(400);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(screen("ScoreScreenMediator"));
}

// The pause menu opened in any phase of a question holds the play, and Continue lets it go on.
struct PausePhase {
    const char* name;
    const char* before;  // T: answer time begins, W: wrong, L: last right pop, S: three wrong (skip)
    double waitMs;       // time spent before the pause
};

const PausePhase kPhases[] = {
    {"BeforeTheAnswerTime", "", 0},
    {"WhileAnswering", "T", 500},
    {"AfterAWrongAnswer", "TW", 200},
    {"InTheStepToTheNextQuestion", "TL", 300},
    {"InTheSkipsHalfSecond", "TS", 200},
};

class PauseInEveryPhase : public GameScreen, public ::testing::WithParamInterface<PausePhase> {};

TEST_P(PauseInEveryPhase, HoldsThePlayAndContinueGoesOn) {
    const PausePhase& phase = GetParam();
    startLevel(testLevel(testItems(2), "2"));
    auto view = mechanic();
    for (const char* step = phase.before; *step; ++step) {
        if (*step == 'T') beginAnswerTime();
        if (*step == 'W') view->wrong();
        if (*step == 'L') view->rightAndComplete();
        if (*step == 'S') {
            view->wrong();
            view->wrong();
            view->wrong();
        }
    }
    runner.advance(phase.waitMs);
    const double questionsBefore = AppConstants::totalQuestions;
    pressPause();
    ASSERT_TRUE(game()->pauseMenu());
    EXPECT_TRUE(playArea()->isPaused());
    EXPECT_FALSE(PlayAreaMediator::medView->visible());
    runner.advance(5000);
    EXPECT_EQ(AppConstants::totalQuestions, questionsBefore);  // the loop's delays are held
    pressPause();  // the button does nothing while the menu is open
    pressContinue();
    EXPECT_FALSE(game()->pauseMenu());
    EXPECT_FALSE(playArea()->isPaused());
    EXPECT_TRUE(InstructionScreen::loop);
    runner.advance(1000);
    // Play goes on: the question at hand (or the next one) can be finished and the level ends.
    while (AppConstants::totalQuestions < 2 && screen(PlayAreaMediator::NAME)) {
        auto current = mechanic();
        ASSERT_TRUE(current);
        current->startTimer();
        current->rightAndComplete();
        runner.advance(800);
    }
    EXPECT_EQ(AppConstants::totalQuestions, 2);
    EXPECT_FALSE(screen(PlayAreaMediator::NAME));
}

INSTANTIATE_TEST_SUITE_P(GameScreen, PauseInEveryPhase, ::testing::ValuesIn(kPhases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, TheAnswerTimeAndTheCompletionThatArriveWhilePausedWaitForContinue) {
    startLevel(testLevel(testItems(2), "2"));
    auto view = mechanic();
    pressPause();
    auto bar = facade->retrieveMediator<TopPanelMediator>(TopPanelMediator::NAME)->timeBar();
    recorder->take();
    view->startTimer();  // a plain timer of a mechanic fires during the pause
    view->rightAndComplete();
    EXPECT_EQ(recorder->take(), (Names{"positiveFeedback"}));
    EXPECT_LT(runner.stage()->getChildIndex(bar.get()), runner.stage()->getChildIndex(game()->pauseMenu().get()));
    EXPECT_FALSE(bar->thirdsTimer());
    EXPECT_EQ(AppConstants::totalQuestions, 0);
    pressContinue();
    Names after = recorder->take();
    const Names expected = {"resume_game", "TimeBarViewresumeQT", "TimeBarViewresetQT", "TimeBarViewstartQT",
                            "exhaustTmer", "positiveFeedback"};
    EXPECT_EQ(after, expected);
    EXPECT_EQ(AppConstants::totalQuestions, 1);
}

TEST_F(GameScreen, FromLevelCompleteOnThePauseButtonDoesNothing) {
    startLevel(testLevel(testItems(1), "1"));
    playOneRight();
    runner.advance(750);
    pressPause();
    EXPECT_FALSE(game()->pauseMenu());
    runner.advance(300);
    EXPECT_TRUE(game()->bonusLayer());
}

// Every question answered: the time before the level end is already the level's end, so the
// pause button gives no way out that would write the quit record and throw away the level's
// coins, stars and unlock. The last question may be complete (its 0.7 s step runs), or skipped
// by its third wrong answer with the skip's half second still to run. (The mechanics that
// complete a moment after their last right answer are played in the mechanics' tests.)
struct LastAnswer {
    const char* name;
    bool skipped;   // the last question's three wrong answers instead of its right pop
    double waitMs;  // from the last answer to the pause button
};

const LastAnswer kLastAnswers[] = {
    {"CompleteAtOnce", false, 0},
    {"CompleteHalfWay", false, 300},
    {"CompleteJustBeforeTheEnd", false, 690},
    {"SkippedAtOnce", true, 0},
    {"SkippedJustBeforeTheCompletion", true, 490},
};

class PauseAfterTheLastAnswer : public GameScreen, public ::testing::WithParamInterface<LastAnswer> {};

TEST_P(PauseAfterTheLastAnswer, RegressionThePauseButtonCannotQuitTheLevel) {
    startLevel(testLevel(testItems(2), "2"));
    playOneRight();
    toNextQuestion();
    if (GetParam().skipped) {
        beginAnswerTime();
        for (int i = 0; i < 3; ++i) mechanic()->wrong();
    } else {
        playOneRight();
    }
    runner.advance(GetParam().waitMs);
    pressPause();
    EXPECT_FALSE(game()->pauseMenu());
    EXPECT_FALSE(playArea() && playArea()->isPaused());
    runner.advance(1600);
    EXPECT_TRUE(game()->bonusLayer());
    EXPECT_EQ(summary().itemData.size(), 2u);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(backend->saves.empty());
}

INSTANTIATE_TEST_SUITE_P(GameScreen, PauseAfterTheLastAnswer, ::testing::ValuesIn(kLastAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, LeavingTheScreenCancelsItsLevelEndTimers) {
    startLevel(testLevel(testItems(1), "1"));
    playOneRight();
    runner.advance(750);
    MvcHelper::registerMediator("MacrolevelScreenMediator", GameScreenMediator::NAME, false);
    runner.advance(6000);
    EXPECT_FALSE(screen("ScoreScreenMediator"));
    EXPECT_EQ(runner.stage()->numChildren(), 0);
}

// The menu's three ways out, each with the quit record and the screen it leads to.
struct Exit {
    const char* name;
    std::shared_ptr<engine::display::DisplayObjectContainer> PauseMenuView::*button;
    const char* screen;
};

const Exit kExits[] = {
    {"RestartLevel", &PauseMenuView::replay_btn, "GameScreenMediator"},
    {"ChooseLevel", &PauseMenuView::micro_btn, "MicrolevelScreenMediator"},
    {"MainMenu", &PauseMenuView::menu_btn, "MacrolevelScreenMediator"},
};

class PauseMenuExits : public GameScreen, public ::testing::WithParamInterface<Exit> {};

TEST_P(PauseMenuExits, WriteTheQuitRecordAndLeave) {
    const Exit& exit = GetParam();
    SessionConstants::PFID = "pf1";
    SessionConstants::GRADE = "1";
    startLevel(testLevel(testItems(3), "3"));
    auto firstGame = game();
    playOneRight();
    toNextQuestion();
    beginAnswerTime();
    mechanic()->wrong();
    runner.advance(300);
    pressPause();
    recorder->take();
    auto levelClock = level()->totLevelTime;
    tapMenu((*game()->pauseMenu()).*(exit.button));
    runner.frame();
    EXPECT_TRUE(screen(exit.screen));
    EXPECT_NE(game(), firstGame);
    Names sent = recorder->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "reset_level"), sent.end());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, "1v0.levelvo");
    ASSERT_EQ(backend->saves.size(), 1u);
    const nlohmann::json& wire = logged[0].second;
    const nlohmann::json& saved = backend->saves[0].second;
    EXPECT_EQ(saved["complete"], "0");
    // Counted over the questions completed so far: the one answered right at once.
    EXPECT_EQ(saved["n_items"], "1");
    EXPECT_EQ(saved["coins"], "4");
    EXPECT_EQ(saved["percent_correct"], "1.00");
    EXPECT_EQ(saved["stars"], "");
    EXPECT_EQ(saved["attemptnumber"], "1");
    EXPECT_EQ(saved["lid"], "10000000000011");
    EXPECT_EQ(saved["pfid"], "pf1");
    EXPECT_EQ(saved["grade"], "1");
    EXPECT_FALSE(wire.empty());
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["10000000000011"], 1);
    EXPECT_EQ((*player)["globalCoins"], 40);
    EXPECT_FALSE(levelClock->isRunning());
}

INSTANTIATE_TEST_SUITE_P(GameScreen, PauseMenuExits, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, RestartPlaysTheSameLevelAgainFromItsFirstQuestion) {
    startLevel(testLevel(testItems(3), "3"));
    playOneRight();
    toNextQuestion();
    pressPause();
    tapMenu(game()->pauseMenu()->replay_btn);
    runner.frame();
    ASSERT_TRUE(game());
    EXPECT_EQ(AppConstants::totalQuestions, 0);
    EXPECT_EQ(ScoreProxy::score, 0);
    EXPECT_EQ(game()->progressBar()->currentTxt()->text(), "1");
    EXPECT_EQ(AppConstants::levelsAttempted1, 2);
    EXPECT_EQ(mechanic()->questionVO->itemID, "1");
    // The attempt counter grows with every quit record and is its attempt number.
    pressPause();
    tapMenu(game()->pauseMenu()->replay_btn);
    ASSERT_EQ(backend->saves.size(), 2u);
    EXPECT_EQ(backend->saves[1].second["attemptnumber"], "2");
    EXPECT_EQ(backend->saves[0].second["n_items"], "1");
}

TEST_F(GameScreen, AQuitBeforeAnyQuestionHasZeroRatios) {
    startLevel(testLevel(testItems(2), "2"));
    pressPause();
    tapMenu(game()->pauseMenu()->menu_btn);
    ASSERT_EQ(backend->saves.size(), 1u);
    const auto& saved = backend->saves[0].second;
    EXPECT_EQ(saved["n_items"], "0");
    EXPECT_EQ(saved["percent_correct"], "0");
    EXPECT_EQ(saved["avg_react_time"], "0");
}

// The content id picks a field of the player record: only a digits-only id may.
struct ContentId {
    const char* name;
    const char* lid;
    const char* key;  // where the counter goes; null: nowhere
};

const ContentId kIds[] = {
    {"Digits", "10000000000011", "10000000000011"},
    {"FieldName", "globalCoins", nullptr},
    {"Text", "abc", nullptr},
    {"Empty", "", ""},
};

class QuitRecordContentId : public GameScreen, public ::testing::WithParamInterface<ContentId> {};

TEST_P(QuitRecordContentId, CountsOnlyUnderADigitsOnlyKey) {
    const ContentId& id = GetParam();
    startLevel(testLevel(testItems(2), "2", id.lid));
    pressPause();
    engine::core::TraceCapture trace;
    tapMenu(game()->pauseMenu()->menu_btn);
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ((*player)["globalCoins"], 40);
    EXPECT_EQ((*player)["name"], "Ada");
    if (id.key) {
        EXPECT_EQ((*player)[id.key], 1);
    }
    ASSERT_EQ(backend->saves.size(), 1u);
    EXPECT_EQ(backend->saves[0].second["attemptnumber"], "1");
    if (!id.key || !*id.key) {
        EXPECT_TRUE(trace.contains("content id"));
    }
}

INSTANTIATE_TEST_SUITE_P(GameScreen, QuitRecordContentId, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, NoQuitRecordWithoutAPlayerRecordNorInHostedPlay) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1, nullptr);
    startLevel(testLevel(testItems(2), "2"));
    pressPause();
    tapMenu(game()->pauseMenu()->replay_btn);
    EXPECT_TRUE(backend->saves.empty());
    EXPECT_TRUE(logged.empty());
    AppConstants::PLATFORM_MODE = std::string(PlatformMode::MICRO);
    pressPause();
    EXPECT_FALSE(game()->pauseMenu()->micro_btn->visible());
    tapMenu(game()->pauseMenu()->replay_btn);
    EXPECT_TRUE(backend->saves.empty());
}

TEST_F(GameScreen, ChooseLevelIsDimmedAndDeadForTheRecommendedLevel) {
    AppConstants::recoLevel = true;
    startLevel(testLevel(testItems(2), "2"));
    pressPause();
    auto menu = game()->pauseMenu();
    EXPECT_DOUBLE_EQ(menu->micro_btn->alpha(), 0.2);
    tapMenu(menu->micro_btn);
    EXPECT_EQ(game()->pauseMenu(), menu);
    EXPECT_TRUE(backend->saves.empty());
}

}  // namespace
}  // namespace zumora::testing
