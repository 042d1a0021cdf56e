/*
 * Runs LocalStorage, AppConstants and SessionConstants together against a real store file. Tests
 * write records, usually call restart() to close the store, and read back through stored(), so the
 * comparison covers what reached the file. Resets are checked in the stored records, in the static
 * fields and through the listener that is told the slot's key. Those static fields outlive a test
 * and are untouched by restart(), so SetUp and the tests give them known values before acting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "support/GivenTo.h"

using zumora::AppConstants;
using zumora::LocalStorage;
using zumora::SessionConstants;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A fresh store file per test; restart() stands for the app being closed and started again.
class LocalStorageTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart, and the test name keeps tests of one process
    // apart. GoogleTest sets the current test info before it constructs the fixture, so this
    // initializer can already read it.
    fs::path data = fs::temp_directory_path() / ("zumora-stores-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what an aborted run with the same process id may have left. Removing a folder
        // that does not exist is not an error here.
        fs::remove_all(data);
        engine::core::AppFolders::setData(data);
        // Slot 1 is the current one and both slots have names, so a reset that touches the wrong
        // slot shows up in these three fields.
        AppConstants::curUser = 1;
        AppConstants::user1 = "Ana";
        AppConstants::user2 = "Ben";
    }
    void TearDown() override {
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        fs::remove_all(data);
    }
    void restart() { engine::store::LocalStore::closeAll(); }
    // Gives slot n one student record and five report entries: fillSlot(2) writes "User2" with SID
    // "17User2", then "User2Grade1" to "User2Grade5". The reports use ADD, so each is an array,
    // such as [{"stars":3}] for grade 3. Filling a slot again without a reset replaces the student
    // record but appends a second entry to each report.
    void fillSlot(int n) {
        const std::string user = "User" + std::to_string(n);
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, user, {{"name", user}, {"SID", "17" + user}});
        for (int g = 1; g <= 5; ++g)
            LocalStorage::addObject(LocalStorage::REPORT_DATA, user + "Grade" + std::to_string(g),
                                    {{"stars", g}}, LocalStorage::ADD);
    }
    static json stored(std::string_view store, std::string_view key) {
        auto value = LocalStorage::getObject(store, key);
        return value ? *value : json("<none>");
    }
};

}  // namespace

TEST_F(LocalStorageTest, AddAppendsInCallOrderAndSetReplaces) {
    const auto store = LocalStorage::LEADERBOARD_QUEUE_DATA;
    const auto key = LocalStorage::LEADERBOARD_QUEUE_KEY;
    // The first "add" on an unused key already creates an array, so the two calls give
    // [{"n":1},{"n":2}] and not an object followed by a list.
    LocalStorage::addObject(store, key, {{"n", 1}}, "add");
    LocalStorage::addObject(store, key, {{"n", 2}}, "add");
    restart();
    // The extra parentheses are needed because the preprocessor would split the macro arguments at
    // commas inside braces.
    EXPECT_EQ(stored(store, key), (json{{{"n", 1}}, {{"n", 2}}}));
    LocalStorage::addObject(store, key, json::array(), "other");  // any other todo replaces
    restart();
    EXPECT_EQ(stored(store, key), json::array());
    // A key that was never written gives a null pointer from getObject and an empty optional from
    // getObjectClone, so callers must test before dereferencing.
    EXPECT_EQ(LocalStorage::getObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY), nullptr);
    EXPECT_EQ(LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY), std::nullopt);
}

TEST_F(LocalStorageTest, LiveValuesReachTheDiskWithTheNextWriteAndClonesNever) {
    const auto store = LocalStorage::APP_DATA;
    const auto key = LocalStorage::APP_DATA_KEY;
    LocalStorage::addObject(store, key, {{"pnToken", ""}});
    // The pointer refers to the value the store itself holds, while the clone is separate. Both
    // get a change below, and only the change made through the pointer may show up later.
    auto live = LocalStorage::getObject(store, key);
    auto copy = LocalStorage::getObjectClone(store, key);
    (*copy)["pnToken"] = "from a copy";
    (*live)["zephlofirstplayed"] = "2026-12-27T14:00:00Z";
    // Visible before any further write, because a second getObject gives the same held value.
    EXPECT_EQ(stored(store, key)["zephlofirstplayed"], "2026-12-27T14:00:00Z");
    // This write carries the live change to disk. After the restart pnToken is still "", so the
    // text put into the copy went nowhere.
    LocalStorage::addObject(store, key, *live);
    restart();
    EXPECT_EQ(stored(store, key), (json{{"pnToken", ""}, {"zephlofirstplayed", "2026-12-27T14:00:00Z"}}));

    json nested = {{"a", {{"b", json::array({1, 2})}}}};
    json c = LocalStorage::clone(nested);
    // The append happens two levels down, so a clone that shared inner values would make the
    // original's array grow from 2 to 3.
    c["a"]["b"].push_back(3);
    EXPECT_EQ(nested["a"]["b"].size(), 2u);
}

TEST_F(LocalStorageTest, ResetOfAnotherSlotLeavesTheCurrentPlayerAlone) {
    fillSlot(1);
    fillSlot(2);
    std::string told;
    zumora::PlayerResetListener::give(std::make_shared<zumora::testing::ResetsTo>([&](std::string_view key) { told = key; }));
    // Slot 2 is reset while slot 1 is current, so curUser must stay 1 and only the second name is
    // emptied.
    LocalStorage::resetUser2();
    restart();
    EXPECT_EQ(AppConstants::curUser, 1);
    EXPECT_EQ(AppConstants::user1, "Ana");
    EXPECT_EQ(AppConstants::user2, "");
    EXPECT_EQ(told, "User2");
    EXPECT_EQ(stored(LocalStorage::STUDENT_INFO_DATA, "User1")["name"], "User1");
    EXPECT_EQ(stored(LocalStorage::STUDENT_INFO_DATA, "User2"), "<none>");
    for (int g = 1; g <= 5; ++g) {
        const std::string grade = "Grade" + std::to_string(g);
        // The expected value is an array holding one object, since fillSlot added each report
        // once.
        EXPECT_EQ(stored(LocalStorage::REPORT_DATA, "User1" + grade), (json{{{"stars", g}}}));
        EXPECT_EQ(stored(LocalStorage::REPORT_DATA, "User2" + grade), "<none>");
    }
}

TEST_F(LocalStorageTest, ResetOfTheCurrentOrAnEmptySlot) {
    fillSlot(1);
    // This record belongs to the app and not to a slot, so it has to survive the resets below.
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, {{"deviceID", "17001"}});
    int told = 0;
    zumora::PlayerResetListener::give(std::make_shared<zumora::testing::ResetsTo>([&](std::string_view) { ++told; }));
    // Slot 1 is the current one here, so its reset also sets curUser to 0, meaning no slot is
    // selected.
    LocalStorage::resetUser1();
    EXPECT_EQ(AppConstants::curUser, 0);
    LocalStorage::resetUser1();  // nothing left to delete: still done, still told
    EXPECT_EQ(told, 2);
    restart();
    EXPECT_EQ(stored(LocalStorage::STUDENT_INFO_DATA, "User1"), "<none>");
    EXPECT_EQ(stored(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY)["deviceID"], "17001");
}

// The next player made in a reset slot during the same run used to take over the old one's
// play counters, side-game best score and id from memory, and the session kept the old id;
// the side game kept the old player's record.
TEST_F(LocalStorageTest, RegressionAResetLeavesNothingOfTheOldPlayerInMemoryOrTheSideGame) {
    // Each slot takes a turn as the one that is both current and reset. A mix-up between the two
    // sets of static fields would therefore fail in one of the passes.
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        fillSlot(1);
        fillSlot(2);
        const bool first = slot == 1;
        for (int n : {1, 2}) {
            const std::string user = "User" + std::to_string(n);
            // Side-game records are keyed by player id and not by slot: "17User1" matches the SID
            // that fillSlot stored for "User1". A reset needs that id to find the record to
            // delete.
            LocalStorage::addObject(LocalStorage::PLAYER_DATA, "17" + user, {{"playerid", "17" + user}, {"bestscore", 9}});
        }
        // The session id is cleared only when the reset slot is the current one, so curUser and
        // SID must both point at this slot first.
        AppConstants::curUser = slot;
        SessionConstants::SID = "17User" + std::to_string(slot);
        AppConstants::SID1 = "17User1";
        AppConstants::SID2 = "17User2";
        AppConstants::bestScore1 = AppConstants::bestScore2 = 9;
        AppConstants::levelsAttempted1 = AppConstants::levelsAttempted2 = 7;
        AppConstants::levelsPlayed1 = AppConstants::levelsPlayed2 = 5;
        AppConstants::itemsPlayed1 = AppConstants::itemsPlayed2 = 40;
        first ? LocalStorage::resetUser1() : LocalStorage::resetUser2();
        EXPECT_EQ(AppConstants::curUser, 0);
        EXPECT_EQ(SessionConstants::SID, "");
        EXPECT_EQ(first ? AppConstants::SID1 : AppConstants::SID2, "");
        EXPECT_EQ(first ? AppConstants::bestScore1 : AppConstants::bestScore2, 0);
        EXPECT_EQ(first ? AppConstants::levelsAttempted1 : AppConstants::levelsAttempted2, 0);
        EXPECT_EQ(first ? AppConstants::levelsPlayed1 : AppConstants::levelsPlayed2, 0);
        EXPECT_EQ(first ? AppConstants::itemsPlayed1 : AppConstants::itemsPlayed2, 0);
        // The other slot keeps all of it.
        EXPECT_EQ(first ? AppConstants::SID2 : AppConstants::SID1, first ? "17User2" : "17User1");
        EXPECT_EQ(first ? AppConstants::bestScore2 : AppConstants::bestScore1, 9);
        EXPECT_EQ(first ? AppConstants::levelsAttempted2 : AppConstants::levelsAttempted1, 7);
        EXPECT_EQ(first ? AppConstants::itemsPlayed2 : AppConstants::itemsPlayed1, 40);
        restart();
        EXPECT_EQ(stored(LocalStorage::PLAYER_DATA, first ? "17User1" : "17User2"), "<none>");
        // The other slot's side-game record must still be on disk with its score of 9.
        EXPECT_EQ(stored(LocalStorage::PLAYER_DATA, first ? "17User2" : "17User1")["bestscore"], 9);
    }
    // A reset of another slot than the current one keeps the session's player.
    fillSlot(1);
    // The last pass left curUser at 0 and the session id empty, so both are set again before slot
    // 2 is reset.
    AppConstants::curUser = 1;
    SessionConstants::SID = "17User1";
    LocalStorage::resetUser2();
    EXPECT_EQ(SessionConstants::SID, "17User1");
}

TEST_F(LocalStorageTest, StoreNamesAndKeysFromContentStayData) {
    // A level content id and a hostile text as keys: bound values, never SQL text.
    const std::string key = "x'); DROP TABLE stores; --";
    LocalStorage::addObject(LocalStorage::REPORT_DATA, key, {{"lid", "14000000000011"}});
    // The store name contains both kinds of quote, and the value is a bare number, so a stored
    // value need not be an object.
    LocalStorage::addObject("odd store'\"", "User1Grade1", 1);
    restart();
    EXPECT_EQ(stored(LocalStorage::REPORT_DATA, key)["lid"], "14000000000011");
    EXPECT_EQ(stored("odd store'\"", "User1Grade1"), 1);
}

TEST_F(LocalStorageTest, SessionTakesTheSlotsRecordOrKeepsWhatItHad) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2,
                            {{"name", "Ben"}, {"SID", "170000000000099"}, {"gender", 1}, {"bestscore", 250}});
    SessionConstants::SID = "before";
    // SetUp gave this test an empty store, so PLAYER1 has no record and the earlier session id
    // must stay instead of being blanked.
    SessionConstants::updateStudentData(SessionConstants::PLAYER1);  // no record: nothing changes
    EXPECT_EQ(SessionConstants::SID, "before");
    SessionConstants::updateStudentData(SessionConstants::PLAYER2);
    EXPECT_EQ(SessionConstants::SID, "170000000000099");
    EXPECT_EQ(SessionConstants::STUDENT_NAME, "Ben");
    // The record holds gender as the number 1 and the session keeps it as text, while bestscore
    // stays a number.
    EXPECT_EQ(SessionConstants::GENDER, "1");
    EXPECT_EQ(SessionConstants::bestScore, 250);
    EXPECT_EQ(SessionConstants::STUDENT_AVATAR, "");  // not record fields
    EXPECT_EQ(SessionConstants::STUDENT_UID, "");
}

TEST(SessionContentIdsTest, LaterSetsReplaceInPlace) {
    // The list is static and shared by the whole process, so it is emptied before and after the
    // test.
    SessionConstants::PFIDHash.clear();
    SessionConstants::setContentId(SessionConstants::SEQUENCE, "14079329677051");
    SessionConstants::setContentId(SessionConstants::BINS, "14085505402472");
    SessionConstants::setContentId(SessionConstants::SEQUENCE, "14084429142262");
    // Three calls with two different names leave two entries. This is an ASSERT because the lines
    // below index the list and must not run on a shorter one.
    ASSERT_EQ(SessionConstants::PFIDHash.size(), 2u);
    EXPECT_EQ(SessionConstants::PFIDHash[0].first, "SEQUENCE");
    // The second SEQUENCE id took over the first one's entry at index 0, so the order of first use
    // is kept.
    EXPECT_EQ(SessionConstants::PFIDHash[0].second, "14084429142262");
    EXPECT_EQ(SessionConstants::contentId(SessionConstants::BINS), "14085505402472");
    // An unknown name gives an empty string, not an error.
    EXPECT_EQ(SessionConstants::contentId("nope"), "");
    SessionConstants::PFIDHash.clear();
}
