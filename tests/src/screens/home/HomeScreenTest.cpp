#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/HomeFixture.h"
#include "support/Edition.h"
#include "engine/display/Quad.h"
#include "root/FWHandler.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "frame/ScreenRegistry.h"
#include "support/LiveObjects.h"
#include "screens/shared/PlayStartHelper.h"
#include "screens/home/SplashScreenMediator.h"
#include "support/GivenTo.h"

using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::SessionConstants;
using zumora::SplashScreen_VC;
using zumora::SplashScreenMediator;

namespace {

// A stored player as the form writes it, with a few fields the home screen shows.
void storePlayer(int slot, const std::string& name, int grade, double coins = 0, double best = 0) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, zumora::PlayStartHelper::playerKey(slot),
                            json{{"name", name},
                                 {"SID", "sid" + std::to_string(slot)},
                                 {"grade", grade},
                                 {"gender", 0},
                                 {"globalCoins", coins},
                                 {"bestscore", best},
                                 {"levelsPlayed", 3},
                                 {"levelsAttempted", 4},
                                 {"itemsPlayed", 20}});
}

class Home : public hometest::HomeRun {
protected:
    std::shared_ptr<SplashScreenMediator> home() {
        return facade->retrieveMediator<SplashScreenMediator>(SplashScreenMediator::NAME);
    }
    std::shared_ptr<SplashScreen_VC> view() { return home()->view(); }
};

struct RuleCase {
    int curUser;
    const char* user1;
    const char* user2;
    int expected;
    const char* expectedSid;
};

class CurrentPlayerRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CurrentPlayerRule, KeepsOneOrTwoElseTakesTheFirstFilledSlot) {
    const RuleCase& c = GetParam();
    AppConstants::curUser = c.curUser;
    AppConstants::user1 = c.user1;
    AppConstants::user2 = c.user2;
    AppConstants::SID1 = "id1";
    AppConstants::SID2 = "id2";
    SessionConstants::SID = "kept";
    SplashScreen_VC::chooseCurrentPlayer();
    EXPECT_EQ(AppConstants::curUser, c.expected);
    EXPECT_EQ(SessionConstants::SID, c.expectedSid);
}

INSTANTIATE_TEST_SUITE_P(Home, CurrentPlayerRule,
                         ::testing::Values(RuleCase{-1, "", "", 0, ""}, RuleCase{0, "", "Bo", 2, "id2"},
                                           RuleCase{-1, "", "Bo", 2, "id2"}, RuleCase{-1, "Al", "Bo", 1, "id1"},
                                           RuleCase{2, "Al", "Bo", 2, "id2"}, RuleCase{1, "Al", "", 1, "id1"},
                                           // no player left: a reset player's id is not kept
                                           RuleCase{0, "", "", 0, ""}));

TEST_F(Home, RegistrationCopiesBothPlayersAndShowsTheirCoinsGradeAndLargerBestScore) {
    storePlayer(1, "Al", 3, 120, 40);
    storePlayer(2, "Bo", 2, 7.5, 40);
    start();
    EXPECT_EQ(AppConstants::user1, "Al");
    EXPECT_EQ(AppConstants::SID2, "sid2");
    EXPECT_EQ(AppConstants::levelsAttempted1, 4);
    EXPECT_EQ(AppConstants::itemsPlayed2, 20);
    EXPECT_EQ(AppConstants::curUser, 1);
    EXPECT_EQ(AppConstants::curMacroScreen, 0);
    auto& slot1 = view()->slots[0];
    EXPECT_EQ(slot1.nameText->text(), "Al");
    EXPECT_EQ(slot1.coinsText->text(), "120");
    EXPECT_EQ(view()->slots[1].coinsText->text(), "7.5");
    EXPECT_EQ(slot1.gradeText->text(), "Grade 3");
    EXPECT_EQ(slot1.gradeText->color(), 0xFFFF00u);
    EXPECT_EQ(slot1.face->currentFrame(), 2);
    EXPECT_EQ(view()->slots[1].face->currentFrame(), 3);
    EXPECT_TRUE(slot1.overlay->visible());
    EXPECT_EQ(view()->bestScoreText->text(), "40");
}

TEST_F(Home, WithoutPlayersTheReportAndSideGameButtonsShowTheHintInstead) {
    start();
    EXPECT_TRUE(view()->slots[0].nameText->text().empty());
    EXPECT_FALSE(view()->slots[0].coinsText);
    EXPECT_EQ(view()->slots[1].face->currentFrame(), 1);
    tapOn(view()->reportBtn, 300);
    ASSERT_TRUE(view()->addHintShown());
    auto hint = view()->addPop;
    tapOn(view()->gameBtn, 300);
    EXPECT_EQ(view()->addPop, hint);  // shown once
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_FALSE(registered(SplashScreenMediator::REPORT_CARD));
    // An empty slot's edit corner does nothing; the slot itself opens the form and takes the hint away.
    tapOn(view()->slots[0].editCorner, 500);
    EXPECT_FALSE(registered(SplashScreenMediator::PLAYER_FORM));
    tapOn(view()->slots[0].playArea, 0);
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(Home, TheFirstShowingWithAPlayerRaisesThePopBubbleOncePerRun) {
    storePlayer(2, "Bo", 1);
    start();
    EXPECT_FALSE(AppConstants::popFlag);
    EXPECT_EQ(AppConstants::curUser, 2);
    backHome();
    EXPECT_NEAR(view()->popBubble->scaleX(), 1, 1e-9);  // grown in place at its rest
}

// A tap on a second control while the first one's burst is out used to replace the first
// one's pending action; now every control is off from the first tap.
TEST_F(Home, RegressionTheFirstControlTappedTurnsEveryOtherOneOff) {
    start();
    tapOn(view()->settingsBtn, 0);
    auto v = view();
    EXPECT_FALSE(v->slots[0].playArea->touchable());
    EXPECT_FALSE(v->slots[1].editCorner->touchable());
    EXPECT_FALSE(v->reportBtn->touchable());
    if (v->popBubble) {
        EXPECT_FALSE(v->popBubble->touchable());
    }
    tapOn(v->slots[0].playArea, 0);
    settle(300);
    EXPECT_FALSE(registered(SplashScreenMediator::PLAYER_FORM));
    // Settings opened on top; the home screen goes only once the panel says it has arrived.
    EXPECT_TRUE(registered(SplashScreenMediator::SETTINGS));
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    facade->sendNotification(SplashScreenMediator::SHIFTED);
    EXPECT_FALSE(registered(SplashScreenMediator::NAME));
}

TEST_F(Home, WithoutAGateNothingBehindItOpensAndTheControlsComeBack) {
    zumora::testing::GateFrom::give(nullptr);
    start();
    tapOn(view()->feedbackBtn, 0);
    EXPECT_FALSE(home()->openOverlay());
    EXPECT_TRUE(view()->reportBtn->touchable());
    tapOn(view()->parentBtn, 300);
    EXPECT_FALSE(registered(SplashScreenMediator::PARENTS_AREA));
    EXPECT_TRUE(view()->parentBtn->touchable());  // a new button in the old one's place
    EXPECT_NEAR(view()->parentBtn->scaleX(), 1, 1e-9);
}

TEST_F(Home, TheGateGivesOneOutcomeAndOnlyItsSuccessOpensTheParentsArea) {
    int made = 0;
    zumora::testing::GateFrom::give([&made] {
        ++made;
        return std::make_shared<engine::display::Quad>(10, 10);
    });
    start();
    tapOn(view()->parentBtn, 300);
    ASSERT_TRUE(home()->openOverlay());
    auto gate = home()->openOverlay();
    EXPECT_FALSE(view()->slots[0].playArea->touchable());
    gate->dispatchEventWith(SplashScreenMediator::ON_CROSS);
    gate->dispatchEventWith(SplashScreenMediator::ON_SUCCESS);  // after the first outcome: nothing
    EXPECT_FALSE(registered(SplashScreenMediator::PARENTS_AREA));
    EXPECT_TRUE(view()->parentBtn->touchable());
    tapOn(view()->parentBtn, 300);
    EXPECT_EQ(made, 2);  // every entry builds a new gate
    home()->openOverlay()->dispatchEventWith(SplashScreenMediator::ON_SUCCESS);
    settle(400);
    EXPECT_TRUE(registered(SplashScreenMediator::PARENTS_AREA));
    EXPECT_FALSE(registered(SplashScreenMediator::NAME));
}

// The grade badge names a frame only for the grades 1 to 5; the test edition has no grade.
TEST_F(Home, RegressionTheGradeBadgeIsHiddenWithoutASessionGrade) {
    testsupport::playEdition("ZUMORA_GRADE5");  // a graded edition's badge before any player
    start();
    ASSERT_TRUE(view()->gradeBadge);
    EXPECT_TRUE(view()->gradeBadge->visible());
    EXPECT_EQ(view()->gradeBadge->currentFrame(), std::stoi(SessionConstants::GRADE) - 1);
    SessionConstants::GRADE.clear();
    backHome();
    EXPECT_FALSE(view()->gradeBadge->visible());
}

TEST_F(Home, PlayStartedEarlyStopsTheBackgroundBubblesNotYetAdded) {
    storePlayer(1, "Al", 2);
    runner = std::make_unique<engine::app::HeadlessRunner>(1024, 768);
    game = zumora::FWHandler::startStandalone(runner->runtime());
    for (int i = 0; i < 120 && !registered(SplashScreenMediator::NAME); ++i) runner->frame();
    ASSERT_TRUE(registered(SplashScreenMediator::NAME));
    auto v = view();
    settle(300);
    const std::size_t early = v->bubbles.size();
    EXPECT_LT(early, 10u);
    tapOn(v->slots[0].playArea, 1000);
    EXPECT_TRUE(registered(DOMAIN_MAP));
    EXPECT_FALSE(v->addFlag);
    EXPECT_EQ(AppConstants::curGrade, "Grade - 2");
    EXPECT_LE(v->bubbles.size(), early + 1);
}

TEST_F(Home, TheBackendRefreshRaisesTheTimesOpenedOnlyForThePlayerAskedFor) {
    start();
    json stored = {{"id", "p1"}, {"times_opened", "4"}, {"logNum", 2}, {"playerid", "p1"}};
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, "User1",
                            json{{"SID", "p1"}, {"gender", 1}, {"globalCoins", 30}, {"bestscore", 9}});
    zumora::PlayStartHelper::refreshBackendRecord(1, "p1", stored);
    ASSERT_EQ(logPosts.size(), 1u);
    EXPECT_EQ(logPosts[0].second["total_times_opened"], "5");
    EXPECT_EQ(logPosts[0].second["log_number"], "3");
    EXPECT_EQ(logPosts[0].second["player_gender"], "F");
    EXPECT_EQ(logPosts[0].second["current_coins"], "30");
    // The slot now holds another player: the old record is not filled with the new one's data.
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, "User1", json{{"SID", "p9"}, {"globalCoins", 99}});
    zumora::PlayStartHelper::refreshBackendRecord(1, "p1", stored);
    ASSERT_EQ(logPosts.size(), 2u);
    EXPECT_NE(logPosts[1].second["current_coins"], "99");
    zumora::PlayStartHelper::refreshBackendRecord(1, "p1", std::nullopt);  // none came back: nothing
    EXPECT_EQ(logPosts.size(), 2u);
}

// Left while its entrance runs (background bubbles still scheduled, buttons growing, the
// add-player hint bouncing on the stage), the home screen leaves nothing of itself behind.
TEST_F(Home, LeavingDuringTheEntranceLeavesNothingBehind) {
    start();
    facade->removeMediator(SplashScreenMediator::NAME);
    settle(1000);
    const auto before = zumora::testing::LiveObjects::now();
    facade->registerMediator(zumora::ScreenRegistry::createScreen(SplashScreenMediator::NAME));
    settle(150);
    tapOn(view()->reportBtn);
    ASSERT_TRUE(view()->addHintShown());
    facade->removeMediator(SplashScreenMediator::NAME);
    runner->frame();
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

}  // namespace
