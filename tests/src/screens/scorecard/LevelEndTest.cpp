#include <gtest/gtest.h>

#include <unistd.h>

#include "support/LevelEndFixture.h"
#include "screens/scorecard/LogHelper.h"

namespace zumora::testing {
namespace {

using json = nlohmann::json;

class LevelEnd : public LevelEndFixture {};

TEST_F(LevelEnd, AStandaloneLevelEndStoresEveryRecordOnDisk) {
    played(17, 0.75, 2);
    endLevel();
    ASSERT_TRUE(scoreScreen());

    // The progress file: best coins, score, best stars, the next level unlocked.
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "coins"), "17");
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "score"), "0.45");
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "stars"), "2");
    EXPECT_EQ(levelOnDisk(ADD, SECOND, "status"), "unlocked");
    EXPECT_TRUE(ScoreScreenMediator::nextBtnFlag);

    // The player record: wallet, attempt counter, levels played.
    json player = storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ(player["globalCoins"], 57);
    EXPECT_EQ(player["14000000000011"], 1);
    EXPECT_EQ(player["levelsPlayed"], 1);
    EXPECT_EQ(AppConstants::levelsPlayed1, 1);

    // Two leaderboard entries, global first, numbers as plain text.
    json board = storedOnDisk(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["data"], (json{{"board_name", SessionConstants::PFID + "_global"},
                                      {"sid", "17"},
                                      {"name", "Ada"},
                                      {"stars", "2"},
                                      {"coins", "17"}}));
    EXPECT_EQ(board[1]["data"]["board_name"], SessionConstants::PFID + "_" + ADD + ":" + FIRST);

    // The report record, with the score and stars as stored.
    json report = storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]["macro"], ADD);
    EXPECT_EQ(report[0]["micro"], FIRST);
    EXPECT_EQ(report[0]["correct"], 3);
    EXPECT_EQ(report[0]["incorrect"], 1);
    EXPECT_EQ(report[0]["questions"], 4);
    EXPECT_EQ(report[0]["totaltime"], 12.5);
    EXPECT_EQ(report[0]["coins"], 17);
    EXPECT_EQ(report[0]["score"], 0.45);
    EXPECT_EQ(report[0]["stars"], 2);
    // The summary starts afresh once the records are made.
    EXPECT_EQ(GameScreenMediator::levelSummaryVO->totalQues, 0);

    // The level record saved and posted, then the items in one post.
    auto levels = levelBackend->savesOf("BackendLevelVO");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["complete"], "1");
    EXPECT_EQ(levels[0]["score"], "0.45");
    EXPECT_EQ(levels[0]["stars"], "2");
    EXPECT_EQ(levels[0]["coins"], "17");
    EXPECT_EQ(levels[0]["attemptnumber"], "1");
    EXPECT_EQ(levels[0]["recommendedLevel"], "0");
    EXPECT_EQ(levels[0]["percent_correct"], "0.75");
    EXPECT_EQ(levels[0]["avg_react_time"], "1.50");
    EXPECT_EQ(levels[0]["toid"], "zmor101");
    EXPECT_EQ(levels[0]["deviceid"], "dev9");
    EXPECT_EQ(levelBackend->events, std::vector<std::string>{"level-summary"});
    ASSERT_EQ(loggedSuffixes(), (std::vector<std::string>{"1v0.levelvo", "1v0.itemvo"}));
    json items = logged[1].second;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]["iid"], "1002");
    EXPECT_EQ(items[1]["item_pos"], "2");
    EXPECT_EQ(items[1]["correct"], "0");
    EXPECT_EQ(items[1]["item_attempt_number"], "2");
    EXPECT_EQ(items[1]["reaction_time"], "3.5");
    EXPECT_EQ(items[1]["tstamp"], "2026-01-02T03:04:09Z");
    EXPECT_EQ(logged[0].second["percent_correct"], "75.00");
}

TEST_F(LevelEnd, TheScoreBlendsEachPlayIntoTheLastToTwoDecimals) {
    // A level answered perfectly six times from a score of 0, then one play at 0.75 from 0.5.
    const std::vector<std::string> expected = {"0.6", "0.84", "0.94", "0.98", "0.99", "1"};
    for (const std::string& score : expected) {
        played(10, 1, 3);
        endLevel();
        EXPECT_EQ(levelOnDisk(ADD, FIRST, "score"), score);
    }
    progress()->setScore(ADD, FIRST, 0.5);
    played(10, 0.75, 2);
    endLevel();
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "score"), "0.65");
    // Seven plays: seven attempts counted, seven report records.
    EXPECT_EQ(storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1)["14000000000011"], 7);
    EXPECT_EQ(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").size(), 7u);
}

TEST_F(LevelEnd, APoorerPlayKeepsTheBestsButStillPaysTheWallet) {
    progress()->setCoins(ADD, FIRST, 30);
    progress()->setStars(ADD, FIRST, 3);
    played(0, 0.1, 0);
    endLevel();
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "coins"), "30");
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "stars"), "3");
    EXPECT_EQ(storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1)["globalCoins"], 40);
    // No star: nothing unlocked and no Next, yet the play is recorded as complete.
    EXPECT_EQ(levelOnDisk(ADD, SECOND, "status"), "locked");
    EXPECT_FALSE(ScoreScreenMediator::nextBtnFlag);
    EXPECT_EQ(levelBackend->savesOf("BackendLevelVO").at(0)["complete"], "1");
    EXPECT_EQ(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").size(), 1u);
    // Leaderboard entries go also with 0 coins.
    EXPECT_EQ(storedOnDisk(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY).size(), 2u);
}

TEST_F(LevelEnd, TheDomainsLastLevelUnlocksTheNextDomainAndOffersNoNext) {
    ProgressProxy::curMicroLevlName = LAST;
    played(5, 0.5, 1);
    endLevel();
    EXPECT_FALSE(ScoreScreenMediator::nextBtnFlag);
    // The next domain with playable levels (the one between has none).
    EXPECT_EQ(domainOnDisk("Subtraction", "status"), "unlocked");
}

TEST_F(LevelEnd, ARecommendedLevelMergesItsResultButUnlocksNothing) {
    AppConstants::recoLevel = true;
    played(8, 0.2, 0);
    endLevel();
    EXPECT_TRUE(ScoreScreenMediator::nextBtnFlag);
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "coins"), "8");
    EXPECT_EQ(levelOnDisk(ADD, SECOND, "status"), "locked");
    EXPECT_EQ(levelBackend->savesOf("BackendLevelVO").at(0)["recommendedLevel"], "1");
}

// The bookkeeping is one save: a run killed in the middle (here the moment the level record
// goes to the backend) leaves every file and record as it was before the play.
TEST_F(LevelEnd, ARunKilledInTheMiddleKeepsNothingOfTheLevelEnd) {
    // Forked, so the killed run writes to this test's own files.
    ::testing::FLAGS_gtest_death_test_style = "fast";
    const std::string coins = levelOnDisk(ADD, FIRST, "coins"), score = levelOnDisk(ADD, FIRST, "score"),
                      stars = levelOnDisk(ADD, FIRST, "stars");
    played(17, 0.75, 2);
    levelBackend->onSave = [](const std::string& type) {
        if (type == "BackendLevelVO") ::_exit(7);
    };
    EXPECT_EXIT(endLevel(), ::testing::ExitedWithCode(7), "");
    levelBackend->onSave = nullptr;
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "coins"), coins);
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "score"), score);
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "stars"), stars);
    EXPECT_EQ(levelOnDisk(ADD, SECOND, "status"), "locked");
    json player = storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ(player["globalCoins"], 40);
    EXPECT_FALSE(player.contains("14000000000011"));
    EXPECT_FALSE(player.contains("levelsPlayed"));
    EXPECT_TRUE(storedOnDisk(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY).is_null());
    EXPECT_TRUE(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").is_null());
}

TEST_F(LevelEnd, ThePlayerRecordIsRefreshedForThePlayerWhoPlayedOnly) {
    levelBackend->records["17"] = {{"id", "17"}, {"playerid", "17"}, {"total_question", "40"},
                                   {"total_correct", "not a number"}, {"logNum", 2}};
    played(17, 0.75, 2);
    endLevel();
    levelBackend->answerLoads();
    auto players = levelBackend->savesOf("BackendPlayerVO");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["total_question"], "44");
    EXPECT_EQ(players[0]["total_correct"], "3");  // an unreadable total counts 0
    EXPECT_EQ(players[0]["percent_correct"], "6.8");
    EXPECT_EQ(players[0]["current_coins"], "57");
    EXPECT_EQ(players[0]["total_levels_played"], 1);
    EXPECT_EQ(players[0]["logNum"], 3);
    EXPECT_EQ(loggedSuffixes().back(), "1v0.playervo");

    // A second level end whose answer comes after the slot changed hands: nothing refreshed.
    played(5, 0.5, 1);
    endLevel();
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1, json{{"name", "Bo"}, {"SID", "99"}});
    levelBackend->answerLoads();
    EXPECT_EQ(levelBackend->savesOf("BackendPlayerVO").size(), 1u);

    // A backend that answers with another player's record changes nothing either.
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1,
                            json{{"name", "Ada"}, {"SID", "17"}, {"grade", 1}});
    levelBackend->records["17"] = {{"id", "18"}, {"playerid", "18"}};
    endLevel();
    levelBackend->answerLoads();
    EXPECT_EQ(levelBackend->savesOf("BackendPlayerVO").size(), 1u);
}

TEST_F(LevelEnd, TheLevelClockStopsAtTheLevelEndAndWithItsLevel) {
    level()->totLevelTime->start();
    played(5, 0.5, 1);
    endLevel();
    EXPECT_FALSE(level()->totLevelTime->isRunning());
    // A level replaced while its clock runs (Next, a new start) takes its clock with it.
    auto clock = level()->totLevelTime;
    clock->start();
    facade->removeProxy(LevelProxy::NAME);
    EXPECT_FALSE(clock->isRunning());
}

TEST_F(LevelEnd, MicroModeUpdatesTheHostsListAndWritesNothingOfItsOwn) {
    AppConstants::PLATFORM_MODE = PlatformMode::MICRO;
    AppConstants::MICRO_DATA.assign(2, PlatformMicroVO{});
    AppConstants::MICRO_DATA[0].microno = "1";
    AppConstants::MICRO_DATA[0].status = "unlocked";
    AppConstants::MICRO_DATA[1].microno = "2";
    AppConstants::MICRO_DATA[1].status = "locked";
    ProgressProxy::curMicroLevlName = "1";
    std::vector<std::shared_ptr<LevelSummaryVO>> handed;
    AppConstants::stage->addEventListener("setProgress", [&handed](engine::display::Event& e) {
        auto* custom = dynamic_cast<engine::display::CustomEvent*>(&e);
        handed.push_back(std::any_cast<std::shared_ptr<LevelSummaryVO>>(custom->customData()));
    });
    const std::string before = levelOnDisk(ADD, FIRST, "coins");
    played(9, 0.8, 2);
    endLevel();
    EXPECT_EQ(AppConstants::MICRO_DATA[0].coins, 9);
    EXPECT_EQ(AppConstants::MICRO_DATA[0].currentStars, 2);
    EXPECT_EQ(AppConstants::MICRO_DATA[1].status, "unlocked");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->microno, "1");
    EXPECT_EQ(handed[0]->stars, 2);
    EXPECT_EQ(handed[0]->microData.size(), 2u);
    EXPECT_TRUE(ScoreScreenMediator::nextBtnFlag);
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "coins"), before);
    EXPECT_TRUE(levelBackend->saves.empty());
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(storedOnDisk(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY).is_null());

    // A level number the host's list does not hold updates nothing and reads nothing out of it.
    for (const char* bad : {"0", "3", "x", ""}) {
        ProgressProxy::curMicroLevlName = bad;
        played(4, 0.8, 3);
        endLevel();
        EXPECT_EQ(AppConstants::MICRO_DATA[0].coins, 9) << bad;
    }
    AppConstants::PLATFORM_MODE.clear();
}

}  // namespace
}  // namespace zumora::testing
