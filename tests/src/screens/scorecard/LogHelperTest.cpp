#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "support/LevelEndFixture.h"
#include "frame/GamePlayTimer.h"
#include "screens/scorecard/LogHelper.h"

namespace zumora::testing {
namespace {

using json = nlohmann::json;

// The books of a played level: the report record under its player and grade, and the summary
// handed to a host; both start the next level from an empty summary and a zero answer time.
class LogHelperTest : public LevelEndFixture {
protected:
    void expectFreshSummary() {
        ASSERT_TRUE(GameScreenMediator::levelSummaryVO);
        EXPECT_EQ(GameScreenMediator::levelSummaryVO->totalQues, 0);
        EXPECT_EQ(GameScreenMediator::levelSummaryVO->coins, 0);
        EXPECT_TRUE(GameScreenMediator::levelSummaryVO->itemData.empty());
        EXPECT_EQ(GamePlayTimer::time, 0);
    }
};

TEST_F(LogHelperTest, EachPlayIsAppendedUnderItsPlayerAndTheGradeOfItsRecord) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2,
                            json{{"name", "Bo"}, {"SID", "18"}, {"grade", "4"}});
    AppConstants::curUser = 2;
    for (double coins : {11.0, 23.0}) {
        played(coins, 0.5, 1, 5, 4);
        GamePlayTimer::time = 7;
        LogHelper::updateDatabase();
        expectFreshSummary();
    }
    json records = storedOnDisk(LocalStorage::REPORT_DATA, "User2Grade4");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["coins"], 11);
    EXPECT_EQ(records[1]["coins"], 23);
    EXPECT_EQ(records[1]["questions"], 5);
    EXPECT_EQ(records[1]["incorrect"], 1);
    EXPECT_TRUE(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").is_null());
}

// A slot without a record, or whose grade is no whole number, files its plays under grade 0,
// where the report card looks for them too.
TEST_F(LogHelperTest, APlayerWithoutARecordOrGradeFilesUnderGradeZero) {
    AppConstants::curUser = 2;
    played(5, 0.5, 1);
    LogHelper::updateDatabase();
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2, json{{"name", "Bo"}, {"grade", "x"}});
    played(6, 0.5, 1);
    LogHelper::updateDatabase();
    json records = storedOnDisk(LocalStorage::REPORT_DATA, "User2Grade0");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["coins"], 6);
}

TEST_F(LogHelperTest, AContentHostGetsTheStarsAndTheLevelsCoinScoreButNoList) {
    AppConstants::PLATFORM_MODE = PlatformMode::CONTENT;
    AppConstants::MICRO_DATA.assign(1, PlatformMicroVO{});
    std::vector<std::shared_ptr<LevelSummaryVO>> handed;
    AppConstants::stage->addEventListener("setProgress", [&handed](engine::display::Event& e) {
        auto* custom = dynamic_cast<engine::display::CustomEvent*>(&e);
        handed.push_back(std::any_cast<std::shared_ptr<LevelSummaryVO>>(custom->customData()));
    });
    played(8, 0.9, 3);
    GameScreenMediator::levelSummaryVO->coins = 5;  // the per-question sum gives way to the level's score
    ScoreProxy::score = 12;
    GamePlayTimer::time = 3;
    LogHelper::sendGameLevelLog();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->stars, 3);
    EXPECT_EQ(handed[0]->coins, 12);
    EXPECT_EQ(handed[0]->microno, "");
    EXPECT_TRUE(handed[0]->microData.empty());
    EXPECT_EQ(handed[0]->totalQues, 4);
    expectFreshSummary();
    EXPECT_TRUE(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").is_null());
    AppConstants::PLATFORM_MODE.clear();
}

}  // namespace
}  // namespace zumora::testing
