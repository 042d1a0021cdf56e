#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "support/HomeFixture.h"
#include "engine/core/AppFolders.h"
#include "engine/device/GameBackend.h"
#include "engine/display/TextInput.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "screens/playerform/PopUpMediator.h"
#include "screens/home/SplashScreenMediator.h"

using engine::display::TextInput;
using nlohmann::json;
using zumora::AppConstants;
using zumora::PopUp;
using zumora::PopUpMediator;
using zumora::SessionConstants;
using zumora::SplashScreenMediator;

namespace {

class Players : public hometest::HomeRun {
protected:
    std::shared_ptr<SplashScreenMediator> home() {
        return facade->retrieveMediator<SplashScreenMediator>(SplashScreenMediator::NAME);
    }
    std::shared_ptr<PopUp> form() {
        auto m = facade->retrieveMediator<PopUpMediator>(PopUpMediator::NAME);
        return m ? m->view() : nullptr;
    }
    // Taps the slot's play area and lets the fade to the form run.
    void tapSlot(int slot) {
        auto h = home();
        ASSERT_TRUE(h);
        tapOn(h->view()->slots[std::size_t(slot - 1)].playArea, 1000);
    }
    void tapEditCorner(int slot) {
        auto h = home();
        ASSERT_TRUE(h);
        tapOn(h->view()->slots[std::size_t(slot - 1)].editCorner, 1000);
    }
    // Types into the field that has the keyboard, as the child does on the keyboard.
    void typeNickname(const std::string& text) { runner->type(text); }
    // The save as a child makes it; in the universal edition a grade box is tapped first when
    // none is chosen (the session grade's), so the form's other rules show in both editions.
    void save() {
        if (AppConstants::isUniversal && form()->gradeBoxes[0]) {
            bool chosen = false;
            for (const auto& box : form()->gradeBoxes) chosen = chosen || box->chosen();
            const int grade = SessionConstants::GRADE.empty() ? 1 : std::stoi(SessionConstants::GRADE);
            if (!chosen) tapOn(form()->gradeBoxes[std::size_t(std::clamp(grade, 1, 5) - 1)]);
        }
        saveAsIs();
    }
    void saveAsIs() { tapOn(form()->saveBtn, 100); }
    // The gender toggle's girl half.
    void tapGirl() {
        auto f = form();
        auto box = f->genderToggle->getBounds(runner->stage().get());
        runner->tap(box.x + box.width * 0.75, box.y + box.height / 2);
    }
    // Adds a player through the form as a child does: the empty slot, the typed nickname, maybe
    // the girl, the save; the domain map then stands.
    void addPlayer(int slot, const std::string& nickname, bool girl) {
        tapSlot(slot);
        ASSERT_TRUE(form());
        typeNickname(nickname);
        if (girl) tapGirl();
        save();
        ASSERT_TRUE(registered(DOMAIN_MAP));
    }
};

// A child's first run: no player, a new one added through the form with typed text and
// straight into play; what the form stored is the record, the slot's id, the push flag, the
// backend record and the player's progress file.
TEST_F(Players, AChildAddsAPlayerWithTheFormAndGoesStraightIntoPlay) {
    start();
    EXPECT_EQ(AppConstants::curUser, 0);
    tapSlot(1);
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->saveBtn->text(), "Start Game");
    typeNickname("Zoë Ünal-Mü");  // eleven characters: the eleventh is refused
    runner->press(TextInput::Key::Backspace);
    typeNickname("x");
    tapGirl();
    save();

    ASSERT_TRUE(registered(DOMAIN_MAP));
    EXPECT_FALSE(registered(PopUpMediator::NAME));
    EXPECT_FALSE(registered(SplashScreenMediator::NAME));
    auto record = player(1);
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["name"], "Zoë Ünal-x");
    EXPECT_EQ((*record)["gender"], 1);
    EXPECT_EQ((*record)["grade"], std::stoi(SessionConstants::GRADE));
    EXPECT_EQ((*record)["SID"], AppConstants::SID1);
    EXPECT_EQ(SessionConstants::SID, AppConstants::SID1);
    EXPECT_EQ(AppConstants::curUser, 1);
    EXPECT_EQ(AppConstants::user1, "Zoë Ünal-x");
    for (const char* zero : {"globalCoins", "levelsAttempted", "levelsPlayed", "itemsPlayed", "itemsCorrect",
                             "zephlocoinsused", "zephlotimesplayed", "bestscore", "total_time"})
        EXPECT_EQ((*record)[zero], 0) << zero;
    EXPECT_EQ((*record)["isFirstTime"], true);
    EXPECT_EQ((*record)["lastRecoGiven"], "");
    EXPECT_EQ((*record)["timestamp"].get<std::string>().size(), 13u);
    EXPECT_EQ(appRecord()["pnTagObj"]["p1"], 1);
    // The new player's backend record goes out with logNum 1; the start of play finds it on the
    // backend and refreshes it once.
    ASSERT_EQ(logPosts.size(), 2u);
    EXPECT_EQ(logPosts[0].first, "1v0.playervo");
    EXPECT_EQ(logPosts[0].second["log_number"], "1");
    EXPECT_EQ(logPosts[0].second["player_gender"], "F");
    EXPECT_EQ(logPosts[0].second["total_times_opened"], "0");
    EXPECT_EQ(logPosts[1].second["log_number"], "2");
    EXPECT_EQ(logPosts[1].second["total_times_opened"], "1");
    EXPECT_EQ(logPosts[1].second["player_gender"], "F");
    // Play started: the player's own progress file of the grade now exists.
    EXPECT_TRUE(std::filesystem::exists(engine::core::AppFolders::data() / "User1" / AppConstants::curGrade /
                                        "progress.xml"));
}

TEST_F(Players, EditingKeepsTheIdCoinsAndDatesAndReturnsHome) {
    start();
    addPlayer(1, "Zoë", false);
    backHome();
    auto before = *player(1);
    const std::size_t posts = logPosts.size();
    AppConstants::curUser = 2;  // editing never changes the current player
    tapEditCorner(1);
    ASSERT_TRUE(form());
    EXPECT_EQ(form()->saveBtn->text(), "Update Details");
    EXPECT_EQ(form()->inputTF1->text(), "Zoë");
    for (int i = 0; i < 3; ++i) runner->press(TextInput::Key::Backspace);
    typeNickname("Mia");
    tapGirl();
    save();
    settle(1000);
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_FALSE(registered(DOMAIN_MAP));
    auto after = *player(1);
    EXPECT_EQ(after["name"], "Mia");
    EXPECT_EQ(after["gender"], 1);
    for (const char* kept : {"SID", "timestamp", "date", "globalCoins", "bestscore", "levelsPlayed"})
        EXPECT_EQ(after[kept], before[kept]) << kept;
    EXPECT_EQ(logPosts.size(), posts);
    EXPECT_EQ(AppConstants::curUser, 2);
    EXPECT_EQ(AppConstants::user1, "Mia");
}

TEST_F(Players, TappingTheOtherSlotSwitchesPlayersAndPlaysWithTheirGrade) {
    start();
    addPlayer(1, "Ann", false);
    backHome();
    addPlayer(2, "Ben", false);
    EXPECT_EQ(AppConstants::curUser, 2);
    EXPECT_EQ(appRecord()["pnTagObj"]["p2"], 1);
    backHome();
    EXPECT_EQ(AppConstants::curUser, 2);  // the current player stays on every return
    auto second = player(2);
    ASSERT_TRUE(second);
    EXPECT_NE((*second)["SID"], (*player(1))["SID"]);
    tapOn(home()->view()->slots[0].playArea);
    EXPECT_TRUE(registered(DOMAIN_MAP));
    EXPECT_EQ(AppConstants::curUser, 1);
    EXPECT_EQ(SessionConstants::SID, (*player(1))["SID"]);
    EXPECT_TRUE(std::filesystem::exists(engine::core::AppFolders::data() / "User1" / AppConstants::curGrade /
                                        "progress.xml"));
}

TEST_F(Players, BackWritesNothingAndReturnsHome) {
    start();
    tapSlot(2);
    ASSERT_TRUE(form());
    typeNickname("Kim");
    tapOn(form()->backBtn, 150);
    EXPECT_TRUE(registered(PopUpMediator::NAME));  // the pop burst is still on
    settle(1000);
    EXPECT_TRUE(registered(SplashScreenMediator::NAME));
    EXPECT_FALSE(player(2));
    EXPECT_TRUE(AppConstants::user2.empty());
    EXPECT_EQ(runner->runtime().keyboardTarget(), nullptr);  // the field went with the form
}

TEST_F(Players, ASaveWithoutNicknameShowsOneMessageAndStaysOpen) {
    start();
    tapSlot(1);
    save();
    ASSERT_TRUE(form()->message);
    EXPECT_EQ(form()->message->text(), PopUp::NAME_MESSAGE);
    auto first = form()->message;
    save();
    EXPECT_NE(form()->message, first);  // replaced, never stacked
    EXPECT_EQ(first->parent(), nullptr);
    // Blanks alone are no name: the message again, nothing stored.
    typeNickname(" \t \xC2\xA0 ");
    save();
    EXPECT_TRUE(registered(PopUpMediator::NAME));
    EXPECT_EQ(form()->message->text(), PopUp::NAME_MESSAGE);
    EXPECT_FALSE(player(1));
    // Blanks around a name are taken off; those inside stay.
    for (int i = 0; i < 5; ++i) runner->press(TextInput::Key::Backspace);
    typeNickname("  Jo Ann ");
    save();
    ASSERT_TRUE(registered(DOMAIN_MAP));
    EXPECT_EQ((*player(1))["name"], "Jo Ann");
    EXPECT_EQ(AppConstants::user1, "Jo Ann");
}

// An edit that leaves only blanks is refused the same way and keeps the stored name.
TEST_F(Players, RegressionAnEditToBlanksKeepsTheStoredName) {
    start();
    tapSlot(1);
    typeNickname("Max");
    save();
    ASSERT_TRUE(registered(DOMAIN_MAP));
    backHome();
    tapEditCorner(1);
    ASSERT_TRUE(form());
    for (int i = 0; i < 3; ++i) runner->press(TextInput::Key::Backspace);
    typeNickname("   ");
    save();
    EXPECT_EQ(form()->message->text(), PopUp::NAME_MESSAGE);
    EXPECT_EQ((*player(1))["name"], "Max");
}

// The child starts typing at the tap on the slot: every key typed while the form fades in
// reaches the nickname field, in order, and none after the form has gone.
TEST_F(Players, RegressionKeysTypedWhileTheFormComesInAreKeptInOrder) {
    start();
    auto h = home();
    ASSERT_TRUE(h);
    tapOn(h->view()->slots[0].playArea);
    EXPECT_FALSE(form());
    typeNickname("S");
    settle(50);
    typeNickname("a");
    runner->press(TextInput::Key::Backspace);
    typeNickname("am");
    // Frame by frame until the form stands; a key in its very first frame counts too.
    for (int frame = 0; frame < 120 && !form(); ++frame) runner->frame();
    ASSERT_TRUE(form());
    typeNickname("x");
    settle(1000);
    EXPECT_EQ(form()->inputTF1->text(), "Samx");
    typeNickname("y");
    EXPECT_EQ(form()->inputTF1->text(), "Samxy");
    tapOn(form()->backBtn, 1000);
    ASSERT_TRUE(registered(SplashScreenMediator::NAME));
    // Back home, keys go nowhere and are not kept for a later field.
    typeNickname("zz");
    EXPECT_FALSE(runner->runtime().classicStage()->keepsKeysForNextFocus());
    tapSlot(1);
    EXPECT_EQ(form()->inputTF1->text(), "");
}

TEST_F(Players, TheUniversalFormAsksForTheGradeAndStoresTheBoxTapped) {
    AppConstants::isUniversal = true;
    start();
    tapSlot(1);
    ASSERT_TRUE(form()->gradeBoxes[0]);
    typeNickname("Lu");
    saveAsIs();
    EXPECT_EQ(form()->message->text(), PopUp::GRADE_MESSAGE);
    tapOn(form()->gradeBoxes[1]);
    tapOn(form()->gradeBoxes[2]);
    EXPECT_FALSE(form()->gradeBoxes[1]->chosen());
    EXPECT_TRUE(form()->gradeBoxes[2]->chosen());
    save();
    ASSERT_TRUE(registered(DOMAIN_MAP));
    EXPECT_EQ((*player(1))["grade"], 3);
    EXPECT_EQ(AppConstants::curGrade, "Grade - 3");
    EXPECT_EQ(logPosts.at(0).second["grade"], "3");
}

// A slot reset earlier in the run keeps the old player's counters in memory: a new player
// of that slot starts from its own record's zeros.
TEST_F(Players, RegressionANewPlayerDoesNotInheritAResetPlayersCounters) {
    start();
    AppConstants::levelsAttempted1 = 7;
    AppConstants::levelsPlayed1 = 5;
    AppConstants::itemsPlayed1 = 40;
    addPlayer(1, "New", false);
    EXPECT_EQ(AppConstants::levelsAttempted1, 0);
    EXPECT_EQ(AppConstants::levelsPlayed1, 0);
    EXPECT_EQ(AppConstants::itemsPlayed1, 0);
}

// A player reset and made again in the same slot within one run: the new player used to take
// over the old one's side-game best score, and the side game kept the old one's record.
TEST_F(Players, RegressionAPlayerMadeInAResetSlotStartsFromNothingOfTheOldOne) {
    start();
    addPlayer(1, "Old", false);
    const std::string oldId = AppConstants::SID1;
    // What the side game and the game screens left in memory and in the side game's store.
    AppConstants::bestScore1 = 50;
    AppConstants::levelsAttempted1 = 3;
    zumora::LocalStorage::addObject(zumora::LocalStorage::PLAYER_DATA, oldId, {{"playerid", oldId}, {"bestscore", 50}});
    zumora::LocalStorage::resetUser1();
    backHome();
    EXPECT_EQ(AppConstants::curUser, 0);
    EXPECT_EQ(SessionConstants::SID, "");
    EXPECT_EQ(home()->view()->bestScoreText->text(), "0");
    addPlayer(1, "New", false);
    auto record = player(1);
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["bestscore"], 0);
    EXPECT_NE((*record)["SID"], oldId);
    EXPECT_EQ(AppConstants::levelsAttempted1, 0);
    EXPECT_FALSE(zumora::LocalStorage::getObject(zumora::LocalStorage::PLAYER_DATA, oldId));
}

}  // namespace
