#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ParentsFixture.h"
#include "support/Edition.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/store/LocalStore.h"
#include "frame/ApplicationFacade.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "view/components/LoadingScreen.h"
#include "screens/shared/PlayStartHelper.h"
#include "view/sound/MusicHelper.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkStatus.h"
#include "model/ProgressDocument.h"
#include "services/content/ProductHelper.h"
#include "support/KillPoints.h"
#include "view/components/Overlays.h"
#include "fakes/MakerServices.h"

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
    testsupport::playEdition("ZUMORA_GRADE5");  // the universal reset has its own test below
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

// In the universal edition a reset puts the slot's files of all five grades back: from the
// grade's shared copy where one is stored (it stays as it was), else from the template.
TEST_F(Settings, AUniversalResetPutsBackEveryGradeOfTheSlot) {
    AppConstants::isUniversal = true;
    start();
    storePlayers(2, 4);
    const std::string updatedCopy = "<progress><FW><grade>Grade - 2</grade></FW></progress>";
    const fs::path gradeCopy2 = engine::core::AppFolders::data() / gradeFolder(2) / "progress.xml";
    ASSERT_TRUE(engine::core::writeFileAtomic(gradeCopy2, updatedCopy));
    backHome();
    openSettings();
    confirmReset(2);
    EXPECT_EQ(AppConstants::curGrade, "Grade - 4");
    for (int grade = 1; grade <= 5; ++grade) {
        EXPECT_EQ(text(playerFile(2, grade)), grade == 2 ? updatedCopy : text(templateOf(2, grade))) << grade;
        EXPECT_EQ(text(playerFile(1, grade)), MARK) << grade;
    }
    EXPECT_EQ(text(gradeCopy2), updatedCopy);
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

// The content update without a registered progress model (no player chosen this run), offline:
// the grade copy is read and written back, and the loading overlay comes down.
TEST_F(Settings, TheUpdateWithoutAProgressModelTakesTheOverlayDown) {
    start();
    openSettings();
    engine::core::Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, "0");
    ASSERT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
    ASSERT_TRUE(panel()->updateBtn);
    tapOn(panel()->updateBtn, 50);
    EXPECT_FALSE(settings()->isUpdating());
    ASSERT_TRUE(zumora::Overlays::shared().loadingScreen);
    EXPECT_FALSE(zumora::Overlays::shared().loadingScreen->running());
    EXPECT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
    EXPECT_TRUE(fs::exists(engine::core::AppFolders::data() / AppConstants::curGrade / "progress.xml"));
}

constexpr int GRADE = 5;
constexpr const char* NEW_LID = "14099999999999";

fs::path gradeCopy() { return engine::core::AppFolders::data() / gradeFolder(GRADE) / "progress.xml"; }
fs::path installedGradeCopy() {
    return engine::core::AppFolders::install() / "FW/xml" / gradeFolder(GRADE) / "progress.xml";
}

// A level's field in a progress file on disk ("<no level>" when the file or level is missing).
std::string levelField(const fs::path& file, const std::string& disp, const char* field) {
    zumora::ProgressDocument doc;
    if (!doc.load(file, zumora::ProgressDocument::Kind::GradeCopy, 0, gradeFolder(GRADE))) return "<no file>";
    for (pugi::xml_node d : doc.domains().children("domain"))
        for (pugi::xml_node l : d.child("levels").children("level"))
            if (zumora::ProgressDocument::childText(l, "disp") == disp) return zumora::ProgressDocument::childText(l, field);
    return "<no level>";
}

// The grade's first level, as shipped.
struct ShippedLevel {
    std::string disp, lid, levelXml;
};
ShippedLevel firstLevel() {
    zumora::ProgressDocument doc;
    EXPECT_TRUE(doc.load(installedGradeCopy(), zumora::ProgressDocument::Kind::GradeCopy, 0, gradeFolder(GRADE)));
    pugi::xml_node level = doc.domains().child("domain").child("levels").child("level");
    return {zumora::ProgressDocument::childText(level, "disp"), zumora::ProgressDocument::childText(level, "lid"),
            zumora::ProgressDocument::childText(level, "levelXml")};
}

// The content manager's list for the shipped grade: the shipped topics and bins, every level as
// shipped, but the first one has new content under NEW_LID and a new name.
json contentList() {
    zumora::ProgressDocument doc;
    EXPECT_TRUE(doc.load(installedGradeCopy(), zumora::ProgressDocument::Kind::GradeCopy, 0, gradeFolder(GRADE)));
    const fs::path shipped = installedGradeCopy().parent_path();
    json topics = json::parse(engine::core::readFile(shipped / "topiclist.txt").value_or("{}"));
    json sequence = json::array();
    for (pugi::xml_node d : doc.domains().children("domain"))
        for (pugi::xml_node l : d.child("levels").children("level")) {
            const std::string domain = zumora::ProgressDocument::childText(d, "name");
            const std::string topic = domain + ":" + zumora::ProgressDocument::childText(l, "levelName");
            std::string key;
            for (auto it = topics.begin(); it != topics.end(); ++it)
                if (it.value() == topic) key = it.key();
            EXPECT_FALSE(key.empty()) << topic;
            const bool first = sequence.empty();
            if (first) topics[key] = domain + ":Fresh Digits";
            sequence.push_back({{"levelnumber", zumora::ProgressDocument::childText(l, "disp")},
                                {"LID", first ? NEW_LID : zumora::ProgressDocument::childText(l, "lid")},
                                {"topics", key}});
        }
    json bins = json::parse(engine::core::readFile(shipped / "productfile.txt").value_or("[]"));
    using zumora::SessionConstants;
    return {{"topiclist", topics},
            {"PFID", ""},
            {"files",
             {{SessionConstants::contentId(SessionConstants::SEQUENCE), {{"levellist", sequence}}},
              {SessionConstants::contentId(SessionConstants::BINS), {{"levellist", bins}}}}}};
}

// The shipped grade copy with its first level played (three stars).
std::string playedCopy() {
    std::string text = engine::core::readFile(installedGradeCopy()).value_or("");
    const std::size_t at = text.find("<stars>0</stars>");
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, 16, "<stars>3</stars>");
}

// The update button against the content manager in process, with both players in grade 5
// and their first level played.
class SettingsUpdate : public Settings {
protected:
    static inline zumora::fakes::MakerServices* services = nullptr;
    static void SetUpTestSuite() { services = new zumora::fakes::MakerServices(); }
    static void TearDownTestSuite() {
        delete services;
        services = nullptr;
    }
    void SetUp() override {
        Settings::SetUp();
        services->reset();
        shipped = firstLevel();
        services->setLevelFile(NEW_LID, engine::core::readFile(installedGradeCopy().parent_path() /
                                                               (shipped.levelXml + ".xml"))
                                            .value_or(""));
        testsupport::playEdition("ZUMORA_GRADE5");  // the update patches the edition's grade
        start();
        storePlayers(GRADE, GRADE);
        for (int slot : {1, 2}) ASSERT_TRUE(engine::core::writeFileAtomic(playerFile(slot, GRADE), playedCopy()));
        // The grade copy as the first play of the grade left it.
        ASSERT_TRUE(engine::core::writeFileAtomic(gradeCopy(), text(installedGradeCopy())));
        backHome();
        openSettings();
        ASSERT_EQ(AppConstants::curGrade, gradeFolder(GRADE));
        services->setContentReply(contentList());
        services->configureSettings();
        network.serve(services->server());
        engine::core::Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, "1");
    }
    // Taps the update button: the overlay stands over the panel until the answer comes.
    void tapUpdate() {
        tapOn(panel()->updateBtn, 0);
        ASSERT_TRUE(settings()->isUpdating());
        ASSERT_TRUE(zumora::Overlays::shared().loadingScreen && zumora::Overlays::shared().loadingScreen->running());
        EXPECT_EQ(zumora::Overlays::shared().loadingScreen->parent(), panel()) << "the overlay covers the panel";
        EXPECT_EQ(panel()->getChildIndex(zumora::Overlays::shared().loadingScreen.get()) + 1,
                  panel()->getChildIndex(panel()->backBtn.get()))
            << "but not its back button";
    }
    bool overlayUp() const { return zumora::Overlays::shared().loadingScreen && zumora::Overlays::shared().loadingScreen->running(); }
    ShippedLevel shipped;
};

// The update's patched grade copy becomes the loaded document and is stored; the players' files
// take the new content with their play kept; the new level file is stored; the overlay comes
// down and the panel stays.
TEST_F(SettingsUpdate, AnAnsweredUpdateStoresThePatchedGradeCopy) {
    services->setSwitches(zumora::fakes::MakerServices::Service::ContentList, {200, 200, false});
    tapUpdate();
    tapOn(panel()->resetBtn1, 0);
    EXPECT_FALSE(panel()->dialog) << "the overlay takes the panel's touches while the update is out";
    settleNetwork();
    settle(50);
    EXPECT_FALSE(settings()->isUpdating());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(levelField(gradeCopy(), shipped.disp, "lid"), NEW_LID);
    EXPECT_EQ(levelField(gradeCopy(), shipped.disp, "levelName"), "Fresh Digits");
    EXPECT_TRUE(zumora::ProgressProxy::progressConfig.isGradeCopy(gradeFolder(GRADE)));
    EXPECT_EQ(zumora::ProgressProxy::progressConfig.text(), text(gradeCopy()));
    for (int slot : {1, 2}) {
        EXPECT_EQ(levelField(playerFile(slot, GRADE), shipped.disp, "lid"), NEW_LID) << slot;
        EXPECT_EQ(levelField(playerFile(slot, GRADE), shipped.disp, "stars"), "3") << slot;
    }
    EXPECT_TRUE(fs::exists(engine::core::AppFolders::data() / gradeFolder(GRADE) / (shipped.disp + ".xml")));
    EXPECT_EQ(services->received(zumora::fakes::MakerServices::Service::LevelFile).size(), 1u);
    ASSERT_TRUE(settings());
    tapOn(panel()->soundBtn, 50);
    EXPECT_FALSE(AppConstants::soundFlag) << "the panel answers again";
}

// Offline, a failing service or an unreadable answer: nothing changes, the overlay comes down.
struct FailedUpdate {
    const char* name;
    bool online;
    int status;
    const char* body;
};

class SettingsFailedUpdate : public SettingsUpdate, public ::testing::WithParamInterface<FailedUpdate> {};

TEST_P(SettingsFailedUpdate, LeavesEveryFileAsItWasAndTakesTheOverlayDown) {
    const FailedUpdate& c = GetParam();
    engine::core::Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, c.online ? "1" : "0");
    services->setSwitches(zumora::fakes::MakerServices::Service::ContentList, {0, c.status, false});
    if (c.body) services->setContentReply(std::string(c.body));
    const std::string gradeBefore = text(gradeCopy());
    const std::string playerBefore = text(playerFile(1, GRADE));
    tapOn(panel()->updateBtn, 0);
    settleNetwork();
    settle(50);
    EXPECT_FALSE(settings()->isUpdating());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(text(gradeCopy()), gradeBefore);
    EXPECT_EQ(text(playerFile(1, GRADE)), playerBefore);
    EXPECT_EQ(levelField(gradeCopy(), shipped.disp, "lid"), shipped.lid);
    EXPECT_TRUE(services->received(zumora::fakes::MakerServices::Service::LevelFile).empty());
    EXPECT_EQ(services->received(zumora::fakes::MakerServices::Service::ContentList).size(), c.online ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsFailedUpdate,
                         ::testing::Values(FailedUpdate{"Offline", false, 200, nullptr},
                                           FailedUpdate{"ServiceFails", true, 500, nullptr},
                                           FailedUpdate{"UnreadableAnswer", true, 200, "<html>busy</html>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An update still out when the panel goes is cancelled and leaves no loading overlay behind;
// its late answer changes neither the loaded document nor the stored grade copy.
TEST_F(SettingsUpdate, AnUpdateStillOutWhenThePanelGoesLeavesNoOverlayAndAppliesNothing) {
    services->setSwitches(zumora::fakes::MakerServices::Service::ContentList, {200, 200, false});
    const std::string gradeBefore = text(gradeCopy());
    tapUpdate();
    ASSERT_EQ(services->received(zumora::fakes::MakerServices::Service::ContentList).size(), 1u);
    ASSERT_EQ(engine::net::HttpClient::shared().pending(), 1u) << "the answer is still on its way";
    facade->removeMediator(SettingScreenMediator::NAME);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(zumora::ProductHelper::isRunning());
    settleNetwork();
    settle(50);
    EXPECT_EQ(services->received(zumora::fakes::MakerServices::Service::ContentList).size(), 1u);
    EXPECT_EQ(text(gradeCopy()), gradeBefore);
    EXPECT_NE(zumora::ProgressProxy::progressConfig.text().find(shipped.lid), std::string::npos);
    EXPECT_EQ(zumora::ProgressProxy::progressConfig.text().find(NEW_LID), std::string::npos);
    EXPECT_FALSE(overlayUp());
}

// A reset after an update puts the reset player back to unplayed with the new content, and
// leaves the grade's shared copy and the other player's file as the update left them.
TEST_F(SettingsUpdate, AResetKeepsTheUpdatesContentForBothPlayers) {
    tapUpdate();
    settleNetwork();
    settle(50);
    ASSERT_EQ(levelField(gradeCopy(), shipped.disp, "lid"), NEW_LID);
    const std::string gradeAfterUpdate = text(gradeCopy());
    const std::string player2AfterUpdate = text(playerFile(2, GRADE));
    confirmReset(1);
    EXPECT_FALSE(player(1));
    EXPECT_EQ(text(gradeCopy()), gradeAfterUpdate);
    EXPECT_EQ(text(playerFile(2, GRADE)), player2AfterUpdate);
    EXPECT_EQ(levelField(playerFile(2, GRADE), shipped.disp, "stars"), "3");
    EXPECT_EQ(text(playerFile(1, GRADE)), gradeAfterUpdate) << "the reset player starts unplayed, on the new content";
    EXPECT_EQ(levelField(playerFile(1, GRADE), shipped.disp, "stars"), "0");
    EXPECT_EQ(levelField(playerFile(1, GRADE), shipped.disp, "lid"), NEW_LID);
}

// The back button stays usable while an update is out: it cancels the update, takes the overlay
// down and goes home; the update's late answer stores nothing.
TEST_F(SettingsUpdate, BackDuringAnUpdateCancelsItAndGoesHome) {
    services->setSwitches(zumora::fakes::MakerServices::Service::ContentList, {200, 200, false});
    const std::string gradeBefore = text(gradeCopy());
    const std::string playerBefore = text(playerFile(1, GRADE));
    tapUpdate();
    tapOn(panel()->backBtn, 250);
    EXPECT_FALSE(settings()->isUpdating());
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(zumora::ProductHelper::isRunning());
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    settleNetwork();
    settle(SettingView::SLIDE_SECONDS * 1000 + 100);
    EXPECT_FALSE(settings());
    EXPECT_EQ(text(gradeCopy()), gradeBefore);
    EXPECT_EQ(text(playerFile(1, GRADE)), playerBefore);
    EXPECT_TRUE(services->received(zumora::fakes::MakerServices::Service::LevelFile).empty());
}

}  // namespace

// The update's end stores the new ids in both players' files and the grade copy as one save:
// stopped at any file event, the restarted game finds all three on the old content or all three
// on the new (the lists and the new level files land first, each whole on its own).
TEST_F(SettingsUpdate, AKillAtAnyFileEventOfTheUpdateLeavesEveryProgressFileOldOrNew) {
    auto button = panel()->updateBtn;
    zumora::testing::KillReport report = zumora::testing::checkEveryEvent(
        {engine::core::AppFolders::data(),
         [this, button] {
             tapOn(button, 0);
             settleNetwork();
             settle(50);
         },
         nullptr},
        zumora::testing::FileFault::Kill);
    std::printf("content update, kill: %s\n", report.summary().c_str());
    EXPECT_GT(report.events, 10);
    std::string faults;
    for (const auto& f : report.faults) faults += f + "\n";
    EXPECT_EQ(report.halfStates, 0) << faults;
    EXPECT_GT(report.before, 0);
    EXPECT_GT(report.after, 0);
    // No saved state has one progress file on the new content and another on the old.
    for (const auto& state : report.saved) {
        const auto& files = state["files"];
        const std::string grade = gradeFolder(GRADE) + "/progress.xml";
        const bool gradeNew = files[grade].get<std::string>().find(NEW_LID) != std::string::npos;
        for (int slot : {1, 2}) {
            const std::string player = "User" + std::to_string(slot) + "/" + grade;
            EXPECT_EQ(files[player].get<std::string>().find(NEW_LID) != std::string::npos, gradeNew) << player;
        }
    }
}
