/*
 * Checks how ScoreProxy turns a level's counters into coins, stars and a score ratio. Each test
 * writes the counters on LevelProxy directly, calls IncScore and reads AppConstants::starCount and
 * ScoreProxy::curScore. Both proxies are registered with one installed facade. Much of this state
 * is static and outlives a test, so tests set the values they depend on.
 */
#include "model/ScoreProxy.h"

#include "model/AppConstants.h"
#include "engine/mvc/Facade.h"
#include "model/LevelProxy.h"

#include <gtest/gtest.h>

#include <cmath>

using zumora::AppConstants;
using zumora::LevelProxy;
using zumora::ScoreProxy;

namespace {

class ScoreProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        facade = std::make_shared<engine::mvc::Facade>();
        engine::mvc::Facade::install(facade);
        score = std::make_shared<ScoreProxy>();
        facade->registerProxy(score);
        // A level proxy without a level: its counters are what the views would have set.
        level = std::make_shared<LevelProxy>();
        facade->registerProxy(level);
        // SEQUENCE is static, and the adaptive test changes it. Without this line, later tests
        // could take their stars from the difficulty counters.
        LevelProxy::SEQUENCE = "simple";
    }
    std::shared_ptr<engine::mvc::Facade> facade;
    std::shared_ptr<ScoreProxy> score;
    std::shared_ptr<LevelProxy> level;
};

}  // namespace

TEST_F(ScoreProxyTest, StarsCountRightPopsNotCoins) {
    struct Case { double correct; double needed; double stars; };
    // The ratios close in on each step: 2/7 gives none but 3/10 one, 5/9 still one but 6/10 two,
    // 3/4 still two but 9/10 three.
    const Case cases[] = {
        {3, 4, 2}, {9, 10, 3}, {2, 7, 0}, {3, 10, 1}, {6, 10, 2}, {1, 1, 3}, {0, 5, 0}, {5, 9, 1},
    };
    for (const Case& c : cases) {
        level->totalCorrect = c.correct;
        level->totalQues = c.needed;
        score->IncScore(40);  // coins play no part
        EXPECT_EQ(AppConstants::starCount, c.stars) << c.correct << "/" << c.needed;
        EXPECT_DOUBLE_EQ(ScoreProxy::curScore, c.correct / c.needed);
    }
}

// The default adds one coin, and the return value is the running total: 1, then 1 + 3 = 4.
TEST_F(ScoreProxyTest, IncScoreAddsCoinsAndZeroCoinsStillRecounts) {
    EXPECT_EQ(score->IncScore(), 1);
    EXPECT_EQ(score->IncScore(3), 4);
    level->totalCorrect = 4;
    level->totalQues = 4;
    EXPECT_EQ(score->IncScore(0), 4);
    EXPECT_EQ(AppConstants::starCount, 3);
    score->resetScore();
    EXPECT_EQ(ScoreProxy::score, 0);
}

TEST_F(ScoreProxyTest, NoPopsNeededGivesNoStarsAndAStorableScore) {
    AppConstants::starCount = 3;  // left over from an earlier level
    level->totalCorrect = 0;
    level->totalQues = 0;
    score->IncScore(0);
    EXPECT_EQ(AppConstants::starCount, 0);
    // Dividing 0 by 0 would give NaN, which JSON has no number for.
    EXPECT_TRUE(std::isfinite(ScoreProxy::curScore));
    EXPECT_EQ(ScoreProxy::curScore, 0);
}

TEST_F(ScoreProxyTest, AdaptiveOrderCountsStarsByDifficulty) {
    LevelProxy::SEQUENCE = "IRT";
    struct Case { int s1, s2, s3; double stars; };
    // The last case sums to 6 yet gives three stars, so the result is not the plain sum.
    const Case cases[] = {{1, 1, 0, 2}, {0, 0, 0, 0}, {1, 0, 0, 1}, {3, 2, 1, 3}};
    for (const Case& c : cases) {
        LevelProxy::starQues1 = c.s1;
        LevelProxy::starQues2 = c.s2;
        LevelProxy::starQues3 = c.s3;
        score->IncScore(1);
        EXPECT_EQ(AppConstants::starCount, c.stars) << c.s1 << c.s2 << c.s3;
    }
    // The ratio is still this play's, never the previous level's.
    level->totalCorrect = 1;
    level->totalQues = 2;
    score->IncScore(1);
    EXPECT_EQ(ScoreProxy::curScore, 0.5);
}

TEST_F(ScoreProxyTest, ANewLevelStartsWithoutThePreviousStars) {
    AppConstants::starCount = 2;
    ScoreProxy::curScore = 0.8;
    // Clears both values without an IncScore call.
    ScoreProxy::clearPlay();
    EXPECT_EQ(AppConstants::starCount, 0);
    EXPECT_EQ(ScoreProxy::curScore, 0);
}
