#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ParentsFixture.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/store/LocalStore.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "view/components/LoadingScreen.h"
#include "view/mediators/PlayStartHelper.h"
#include "view/sound/MusicHelper.h"

namespace fs = std::filesystem;
using nlohmann::json;
using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::SettingScreenMediator;
using zumora::SettingView;
using zumora::SplashScreenMediator;

namespace {

const std::string MARK = "<progress><played>yes</played></progress>";

std::string gradeFolder(int grade) { return "Grade - " + std::to_string(grade); }
fs::path playerFile(int slot, int grade) {
    return engine::core::AppFolders::data() / ("User" + std::to_string(slot)) / gradeFolder(grade) / "progress.xml";
}
fs::path templateOf(int slot, int grade) {
    return engine::core::AppFolders::install() / "FW/xml" / ("User" + std::to_string(slot)) / gradeFolder(grade) /
           "progress.xml";
}
std::string text(const fs::path& file) { return engine::core::readFile(file).value_or("<missing>"); }

class Settings : public hometest::ParentsRun {
protected:
    // Two players with play records and played progress files in every grade.
    void storePlayers(int gradeOf1 = 5, int gradeOf2 = 3) {
        for (int slot : {1, 2}) {
            LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, zumora::PlayStartHelper::playerKey(slot),
                                    json{{"name", slot == 1 ? "Ana" : "Ben"},
                                         {"SID", "sid" + std::to_string(slot)},
                                         {"grade", slot == 1 ? gradeOf1 : gradeOf2},
                                         {"gender", 0},
                                         {"bestscore", 900},
                                         {"levelsPlayed", 3},
                                         {"levelsAttempted", 4},
                                         {"itemsPlayed", 20}});
            for (int grade = 1; grade <= 5; ++grade) {
                LocalStorage::addObject(LocalStorage::REPORT_DATA,
                                        "User" + std::to_string(slot) + "Grade" + std::to_string(grade),
                                        json::array({json{{"stars", 3}}}));
                ASSERT_TRUE(engine::core::writeFileAtomic(playerFile(slot, grade), MARK));
            }
        }
    }
    std::shared_ptr<SettingView> panel() const { return settings()->settingView(); }
    void confirmReset(int slot) {
        tapOn(slot == 1 ? panel()->resetBtn1 : panel()->resetBtn2, 200);
        ASSERT_TRUE(panel()->dialog);
        tapOn(panel()->dialog->yesBtn, 50);
    }
};

// A reset of player 1 deletes exactly that player: record, report-card entries and the progress
// of the grade reset; player 2 keeps all of it. What the reset wrote is still so after a restart.
TEST_F(Settings, AResetRemovesThatPlayerAloneAndSurvivesARestart) {
    start();
    storePlayers();
    backHome();
    ASSERT_EQ(AppConstants::curUser, 1);
    openSettings();
    EXPECT_FALSE(registered(SplashScreenMediator::NAME)) << "the home screen goes once the panel is in";
    confirmReset(1);
    EXPECT_FALSE(panel()->dialog);
    EXPECT_EQ(AppConstants::curUser, 0);
    EXPECT_EQ(AppConstants::user1, "");
    EXPECT_EQ(AppConstants::curGrade, "Grade - 5");
    EXPECT_EQ(text(playerFile(1, 5)), text(templateOf(1, 5)));
    EXPECT_EQ(text(playerFile(1, 3)), MARK) << "a graded edition resets its grade alone";
    for (int grade = 1; grade <= 5; ++grade) EXPECT_EQ(text(playerFile(2, grade)), MARK);
    // Nothing of the deleted player waits in memory for the next player of the slot.
    EXPECT_EQ(AppConstants::levelsAttempted1, 0);
    EXPECT_EQ(AppConstants::itemsPlayed1, 0);
    EXPECT_EQ(AppConstants::bestScore1, 0);
    EXPECT_EQ(AppConstants::SID1, "");
    EXPECT_EQ(AppConstants::bestScore2, 900);

    // A restart reads the stores from disk.
    engine::store::LocalStore::closeAll();
    EXPECT_FALSE(player(1));
    ASSERT_TRUE(player(2));
    EXPECT_EQ((*player(2))["name"], "Ben");
    for (int grade = 1; grade <= 5; ++grade) {
        EXPECT_FALSE(LocalStorage::getObject(LocalStorage::REPORT_DATA, "User1Grade" + std::to_string(grade)));
        EXPECT_TRUE(LocalStorage::getObject(LocalStorage::REPORT_DATA, "User2Grade" + std::to_string(grade)));
    }
    // Back home, the other player is the current one.
    tapOn(panel()->backBtn, 300);
    settle(SettingView::SLIDE_SECONDS * 1000 + 100);
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_EQ(AppConstants::curUser, 2);
}

// In the universal edition a reset puts the slot's files of all five grades back.
TEST_F(Settings, AUniversalResetPutsBackEveryGradeOfTheSlot) {
    AppConstants::isUniversal = true;
    start();
    storePlayers(2, 4);
    backHome();
    openSettings();
    confirmReset(2);
    EXPECT_EQ(AppConstants::curGrade, "Grade - 4");
    for (int grade = 1; grade <= 5; ++grade) {
        EXPECT_EQ(text(playerFile(2, grade)), text(templateOf(2, grade))) << grade;
        EXPECT_EQ(text(playerFile(1, grade)), MARK) << grade;
    }
    EXPECT_TRUE(player(1));
    EXPECT_FALSE(player(2));
}

// "No" changes nothing; while the dialog is open its backdrop keeps every other control out of
// reach. An empty slot's reset deletes nothing of the other player.
TEST_F(Settings, NoChangesNothingAndTheDialogCoversThePanel) {
    start();
    storePlayers();
    backHome();
    openSettings();
    tapOn(panel()->resetBtn2, 200);
    ASSERT_TRUE(panel()->dialog);
    tapOn(panel()->soundBtn, 50);
    EXPECT_TRUE(AppConstants::soundFlag);
    tapOn(panel()->dialog->noBtn, 50);
    EXPECT_FALSE(panel()->dialog);
    EXPECT_TRUE(player(2));
    EXPECT_EQ(text(playerFile(2, 3)), MARK);
    EXPECT_EQ(AppConstants::curUser, 1);
}

// The switches act on the music and the effects for the rest of the run; a new panel shows them
// as they stand. The controls answer only once the panel has arrived.
TEST_F(Settings, TheSwitchesFlipForTheRunAndAnswerOnlyOnceThePanelStands) {
    start();
    tapOn(home()->view()->settingsBtn, 300);
    ASSERT_TRUE(settings());
    tapOn(panel()->musicBtn, 0);  // still sliding in
    EXPECT_TRUE(AppConstants::musicFlag);
    settle(SettingView::SLIDE_SECONDS * 1000);
    tapOn(panel()->musicBtn, 50);
    EXPECT_FALSE(AppConstants::musicFlag);
    EXPECT_EQ(panel()->musicBtn->currentFrame(), 1);
    tapOn(panel()->soundBtn, 50);
    EXPECT_FALSE(AppConstants::soundFlag);
    EXPECT_EQ(panel()->soundBtn->currentFrame(), 1);
    tapOn(panel()->musicBtn, 50);
    EXPECT_TRUE(AppConstants::musicFlag);
    EXPECT_EQ(panel()->musicBtn->currentFrame(), 0);
    tapOn(panel()->backBtn, 300);
    settle(SettingView::SLIDE_SECONDS * 1000 + 100);
    EXPECT_FALSE(registered(SettingScreenMediator::NAME));
    openSettings();
    EXPECT_EQ(panel()->soundBtn->currentFrame(), 1);
    EXPECT_EQ(panel()->musicBtn->currentFrame(), 0);
}

// Back slides the panel away over a new home screen and removes it; a settings panel opened
// again during the slide is not the one removed.
TEST_F(Settings, BackRemovesOnlyThisPanelAfterItsSlide) {
    start();
    openSettings();
    auto first = settings();
    tapOn(panel()->backBtn, 250);
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_EQ(settings(), first);
    // The settings button of the new home screen, tapped while the old panel still covers it.
    home()->view()->settingsBtn->dispatchEventWith(engine::display::Event::TRIGGERED);
    settle(300);
    auto second = settings();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    settle(SettingView::SLIDE_SECONDS * 1000 + 100);
    EXPECT_EQ(settings(), second);
}

// The content update without a registered progress model (no player chosen this run) and with
// the content service answering at once (offline): the grade copy is read and written back, and
// the loading overlay comes down.
TEST_F(Settings, TheUpdateWithoutAProgressModelTakesTheOverlayDown) {
    start();
    openSettings();
    ASSERT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
    ASSERT_TRUE(panel()->updateBtn);
    tapOn(panel()->updateBtn, 50);
    EXPECT_FALSE(settings()->isUpdating());
    ASSERT_TRUE(AppConstants::loadingScreen);
    EXPECT_FALSE(AppConstants::loadingScreen->running());
    EXPECT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
    EXPECT_TRUE(fs::exists(engine::core::AppFolders::data() / AppConstants::curGrade / "progress.xml"));
}

// An update still out when the panel goes leaves no loading overlay behind, and its late answer
// writes nothing.
TEST_F(Settings, AnUpdateStillOutWhenThePanelGoesLeavesNoOverlay) {
    SettingScreenMediator::UpdateDone pending;
    SettingScreenMediator::updateData = [&pending](zumora::ProgressDocument&, SettingScreenMediator::UpdateDone done) {
        pending = std::move(done);
    };
    start();
    openSettings();
    tapOn(panel()->updateBtn, 50);
    EXPECT_TRUE(settings()->isUpdating());
    EXPECT_TRUE(AppConstants::loadingScreen->running());
    facade->removeMediator(SettingScreenMediator::NAME);
    EXPECT_FALSE(AppConstants::loadingScreen->running());
    pending();  // its owner has gone: nothing runs
}

}  // namespace
