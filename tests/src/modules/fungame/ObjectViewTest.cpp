#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeroWorld.h"
#include "engine/core/RandomSource.h"
#include "modules/fungame/EnemyPlatform.h"
#include "modules/fungame/ObjectView.h"
#include "modules/fungame/TimerHelper.h"

namespace zumora::fungame::testing {
namespace {

class Spawner : public HeroWorld {
protected:
    // Fills the table to n objects with plain pieces the spawner does not count apart.
    void fill(std::size_t n) {
        while (level->wallHash().size() < n) level->track(std::make_shared<GameObject>("upHill"));
    }
    std::size_t named(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& o : level->wallHash()) count += o->name().find(part) != std::string::npos;
        return count;
    }
    engine::core::ScopedRandom seeded{std::make_shared<engine::core::SeededRandom>(21)};
};

// On the fixed step: enemies every 2 s, fish every 1.8 s, coins every 3 s, each placed
// ahead of the hero and tracked.
TEST_F(Spawner, TheThreeTicksPlaceTheirObjectsAheadOfTheHero) {
    auto spawner = std::make_shared<ObjectView>(level);
    steps(107);
    EXPECT_EQ(level->wallHash().size(), 0u);
    steps(2);  // 1.8 s
    EXPECT_EQ(named("enemyfish"), 1u);
    steps(12);  // 2 s
    EXPECT_EQ(named("enemy") - named("enemyfish"), 1u);
    steps(60);  // 3 s
    std::size_t pickups = named("coin") + named("shield") + named("magnet");
    EXPECT_GE(pickups, 1u);
    EXPECT_LE(pickups, 8u);
    for (const auto& o : level->wallHash()) {
        EXPECT_GE(o->x(), hero->x() + 1100) << o->name();
        bool fish = o->name().find("enemyfish") != std::string::npos;
        if (fish) {
            EXPECT_TRUE(o->updateCallEnabled);
            EXPECT_EQ(o->group(), 4);
        }
        if (o->name() == "coin") {
            EXPECT_EQ(o->group(), 3);
        }
        if (!fish && o->name().find("enemy") != std::string::npos) {
            EXPECT_EQ(o->group(), 0);
            EXPECT_FALSE(o->updateCallEnabled);
            EXPECT_LE(o->rotation(), -10);
        }
        EXPECT_TRUE(o->view()) << o->name();
    }
    spawner->remove();
}

// More than 30 tracked objects: a tick adds nothing; 30 or fewer: its whole batch.
TEST_F(Spawner, AFullTableStopsEveryTick) {
    ObjectView spawner(level);
    spawner.deactivate();
    struct Tick {
        const char* name;
        void (ObjectView::*tick)();
    };
    for (const Tick& t : {Tick{"coin", &ObjectView::addCoin}, Tick{"fish", &ObjectView::addFish},
                          Tick{"enemy", &ObjectView::addEnemy}}) {
        for (std::size_t before : {31u, 30u}) {
            SCOPED_TRACE(std::string(t.name) + " " + std::to_string(before));
            for (const auto& o : std::vector(level->wallHash())) {
                level->untrack(o);
                o->destroy();
            }
            fill(before);
            (spawner.*t.tick)();
            EXPECT_EQ(level->wallHash().size() > before, before == 30u);
        }
    }
}

// A held level stops its spawner; released, it waits a full delay again. Cleaned up, its
// timers leave the timer registry, so runs do not pile them up.
TEST_F(Spawner, HeldItAddsNothingAndCleanedUpItsTimersLeaveTheRegistry) {
    for (int run = 0; run < 3; ++run) {
        auto spawner = std::make_shared<ObjectView>(level);
        EXPECT_EQ(TimerHelper::registered(), 3u);
        steps(60);
        TimerHelper::pauseAllTimers();
        steps(300);
        EXPECT_EQ(level->wallHash().size(), 0u);
        spawner->activate();
        steps(107);
        EXPECT_EQ(level->wallHash().size(), 0u);
        steps(2);
        EXPECT_EQ(level->wallHash().size(), 1u);
        spawner->remove();
        EXPECT_EQ(TimerHelper::registered(), 0u);
        steps(400);
        EXPECT_EQ(level->wallHash().size(), 1u);
        for (const auto& o : std::vector(level->wallHash())) {
            level->untrack(o);
            o->destroy();
        }
    }
}

TEST_F(Spawner, FishSwimLeftAndBobWhileFixedEnemiesStandStill) {
    ObjectView spawner(level);
    spawner.deactivate();
    spawner.setEnemyPosition("enemyfish2");
    spawner.setEnemyPosition("enemy40000");
    auto fish = level->wallHash()[0];
    auto rock = level->wallHash()[1];
    double fishX = fish->x(), rockX = rock->x(), rockY = rock->y();
    steps(60);
    EXPECT_LT(fish->x(), fishX - 10 + 1e-9 + 0.2);  // at least 10 a second
    EXPECT_GT(fish->x(), fishX - 61);
    EXPECT_DOUBLE_EQ(rock->x(), rockX);
    EXPECT_DOUBLE_EQ(rock->y(), rockY);
}

}  // namespace
}  // namespace zumora::fungame::testing
