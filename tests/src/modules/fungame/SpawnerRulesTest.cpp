/*
 * Pins the spawner's rules to exact numbers by replacing the random source with a fixed list of
 * draws. A rule reads its draws in a set order, so each case lists them that way and the expected
 * place, kind or speed follows by arithmetic. A changed order in a rule shifts the later values
 * and fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RandomSource.h"
#include "modules/fungame/SpawnerRules.h"

using engine::core::ScopedRandom;
using engine::core::ScriptedRandom;
using zumora::fungame::SpawnerRules;

namespace {

// Keep the result in a named variable: the scripted draws are in force only while that object
// lives.
ScopedRandom script(std::vector<double> draws) { return ScopedRandom(std::make_shared<ScriptedRandom>(std::move(draws))); }

// Draws of a coin tick: row length, start, power-up or not, [which one], base height.
TEST(SpawnerRules, ACoinTickPlacesAWobblingRowOrOnePowerUp) {
    struct Case {
        std::vector<double> draws;
        const char* name;
        int count;
        double x0;
        double y0;
    };
    // Start and height scale their draws: 0.5 gives 1100 + 0.5 * 200 = 1200, and 0.2 gives 300 +
    // 0.2 * 250 = 350. A third draw above 0.75 swaps the row for one power-up, and only then does
    // a further draw pick which: 0.5 is still the magnet, 0.51 the shield.
    const Case cases[] = {
        {{0.99, 0.5, 0.1, 0.2}, "coin", 8, 1200, 350},     // the longest row
        {{0.0, 0.0, 0.75, 0.0}, "coin", 3, 1100, 300},     // the shortest; 0.75 is not above 0.75
        {{0.5, 0.999, 0.76, 0.51, 1.0 - 1e-9}, "shield", 1, 1300 - 0.001 * 200, 550},
        {{0.5, 0.25, 0.9, 0.5, 0.4}, "magnet", 1, 1150, 400},
    };
    for (const Case& c : cases) {
        auto scoped = script(c.draws);
        auto row = SpawnerRules::coinTick(500);
        ASSERT_EQ(int(row.size()), c.count) << c.name;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The wobble is the cosine of the level x itself, in radians, so x must include the
            // 500 passed in.
            double x = 500 + c.x0 + 70 * double(i);
            EXPECT_EQ(row[i].name, c.name);
            EXPECT_NEAR(row[i].x, x, 1e-6) << i;
            EXPECT_NEAR(row[i].y, c.y0 + 50 * std::cos(x), 1e-6) << i;
        }
    }
}

TEST(SpawnerRules, KindsAreDrawnWithEvenOdds) {
    struct Case {
        double draw;
        std::string fish;
        std::string enemy;
    };
    // Four fish and nine enemies share the range evenly: 0.56 * 4 = 2.24 gives the third fish,
    // enemyfish4, and 0.56 * 9 = 5.04 the sixth enemy, enemy70000.
    const Case cases[] = {
        {0.0, "enemyfish2", "enemy10000"},
        {0.26, "enemyfish3", "enemy30000"},
        {0.5, "enemyfish4", "enemy50000"},
        {0.56, "enemyfish4", "enemy70000"},  // there is no enemy60000
        {0.999, "enemyfish5", "enemy100000"},
    };
    for (const Case& c : cases) {
        auto scoped = script({c.draw, c.draw});
        EXPECT_EQ(SpawnerRules::fishKind(), c.fish) << c.draw;
        EXPECT_EQ(SpawnerRules::enemyKind(), c.enemy) << c.draw;
    }
    EXPECT_TRUE(SpawnerRules::isFish("enemyfish3"));
    EXPECT_FALSE(SpawnerRules::isFish("enemy30000"));
}

// Draws of a placement: band (below 0.5 the top band), height in the band, then the kind's own.
TEST(SpawnerRules, EnemiesStandNearTheWallsAndFishComeAtTheHerosHeight) {
    struct Case {
        const char* kind;
        std::vector<double> draws;
        double y;
        double rotation;
        int group;
    };
    // The top band spans 70 to 220, the bottom one 530 to 630. First case: 70 + 0.5 * 150 = 145,
    // moved up by 70, turned by -10 - 0.5 * 30 = -25. A fish with a last draw of 0 comes 25 above
    // the hero's 400.
    const Case cases[] = {
        {"enemy10000", {0.2, 0.5, 0.5}, 145 - 70, -25, 0},
        {"enemy10000", {0.7, 0.5, 1.0}, 580 + 70, -40, 0},
        {"enemy20000", {0.7, 0.0, 0.0}, 530, -10, 0},
        {"enemy30000", {0.2, 0.0, 0.5}, 70 - 100, -15, 0},
        {"enemy30000", {0.9, 1.0, 0.0}, 630 + 70, -10, 0},
        {"enemy50000", {0.2, 1.0}, 220 - 100, 0, 0},
        {"enemy50000", {0.6, 0.5}, 580 + 40, 0, 0},
        // the others draw their height again, in their own bands
        {"enemy40000", {0.2, 0.5, 0.5, 0.3, 0.0}, -50, -20, 0},
        {"enemy90000", {0.2, 0.5, 0.0, 0.8, 0.5}, 600, -10, 0},
        {"enemyfish3", {0.2, 0.5, 0.5}, 400, 0, 4},
        {"enemyfish5", {0.9, 0.5, 0.0}, 375, 0, 4},
    };
    for (const Case& c : cases) {
        auto source = std::make_shared<ScriptedRandom>(c.draws);
        ScopedRandom scoped(source);
        auto at = SpawnerRules::placement(c.kind, 1000, 400);
        EXPECT_DOUBLE_EQ(at.x, 3000) << c.kind;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.kind;
        EXPECT_NEAR(at.rotation, c.rotation, 1e-9) << c.kind;
        EXPECT_EQ(at.group, c.group) << c.kind;
        // Fish and kinds that draw their height again still use up the two band draws.
        EXPECT_EQ(source->draws(), c.draws.size()) << c.kind;
    }
}

TEST(SpawnerRules, FishSwimLeftAtTheirKindsSpeedAndBobInStep) {
    struct Case {
        const char* kind;
        double slowest;
        double fastest;
        double bobAtZero;
        double bobLimit;
    };
    const Case cases[] = {
        {"enemyfish1", -100, -150, 2, 2},
        {"enemyfish2", -10, -60, 0, 10},
        {"enemyfish3", -60, -110, 1, 1},
        {"enemyfish4", -60, -110, 1, 1},
        {"enemyfish5", -100, -150, 2, 2},
    };
    for (const Case& c : cases) {
        // The first speed call takes the lowest draw and the second the highest; the bob takes
        // none, only kind and time.
        auto scoped = script({0.0, 1.0 - 1e-12});
        EXPECT_NEAR(SpawnerRules::fishSpeed(c.kind), c.slowest, 1e-9) << c.kind;
        EXPECT_NEAR(SpawnerRules::fishSpeed(c.kind), c.fastest, 1e-9) << c.kind;
        EXPECT_NEAR(SpawnerRules::fishBob(c.kind, 0), c.bobAtZero, 1e-12) << c.kind;
        double most = 0;
        // Steps of 7 can miss the exact peak, hence the wider tolerance below.
        for (double t = 0; t < 10000; t += 7) most = std::max(most, std::abs(SpawnerRules::fishBob(c.kind, t)));
        EXPECT_NEAR(most, c.bobLimit, 0.01) << c.kind;
    }
}

}  // namespace
