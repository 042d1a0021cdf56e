#include <gtest/gtest.h>

#include "engine/store/LocalStore.h"
#include "support/LevelEndFixture.h"
#include "support/StoreLockHolder.h"

namespace zumora::testing {
namespace {

using json = nlohmann::json;

class LevelEndLocked : public LevelEndFixture {};

// Each store write of the level end waited 2 s for another program's lock on the frame loop's
// thread (the score screen froze for seconds), and what was still waiting at exit was lost.
// Now every write gives up at once, the score screen comes up, and the frame loop writes the
// records once the lock is gone.
TEST_F(LevelEndLocked, ALockHeldByAnotherProgramAtTheLevelEndFreezesNothingAndLosesNothing) {
    played(17, 0.75, 2);
    {
        storetest::StoreLockHolder other(data / "localstores.sqlite", false);
        ASSERT_TRUE(other.held());
        endLevel();
        ASSERT_TRUE(scoreScreen());
        EXPECT_GT(engine::store::LocalStore::waitingStores(), 0u);
        // Frames go on while the lock stands; each due retry fails again and keeps the records.
        runner.advance(2 * engine::store::LocalStore::RETRY_MS);
        EXPECT_GT(engine::store::LocalStore::waitingStores(), 0u);
        other.letGo();
    }
    runner.advance(2 * engine::store::LocalStore::RETRY_MS);
    EXPECT_EQ(engine::store::LocalStore::waitingStores(), 0u);

    json player = storedOnDisk(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1);
    EXPECT_EQ(player["globalCoins"], 57);
    EXPECT_EQ(player["levelsPlayed"], 1);
    EXPECT_EQ(storedOnDisk(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY).size(), 2u);
    EXPECT_EQ(storedOnDisk(LocalStorage::REPORT_DATA, "User1Grade1").size(), 1u);
    EXPECT_EQ(levelOnDisk(ADD, FIRST, "stars"), "2");
}

}  // namespace
}  // namespace zumora::testing
