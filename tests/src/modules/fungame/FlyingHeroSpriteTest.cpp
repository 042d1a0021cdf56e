#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "HeroWorld.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "modules/fungame/EnemyPlatform.h"
#include "modules/fungame/HeroContact.h"
#include "modules/fungame/Sound.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame::testing {
namespace {

using HeroSteps = HeroWorld;

TEST_F(HeroSteps, TouchesMoveTheHeroUpOnlyAfterTheCountdownAndItStaysInsideTheChannel) {
    touch(500, 400, "began");
    steps(30);
    EXPECT_GT(hero->y(), 320);  // gliding down at the start speed
    EXPECT_FALSE(MusicHelper::isPlaying(MusicHelper::SWIM));
    hero->enableGravity = true;
    double before = hero->y();
    steps(2);
    EXPECT_LT(hero->y(), before);
    EXPECT_TRUE(MusicHelper::isPlaying(MusicHelper::SWIM));
    EXPECT_EQ(hero->picture()->currentAnimation(), "fly");
    double highest = hero->y();
    for (int i = 0; i < 120; ++i) {
        steps(1);
        highest = std::min(highest, hero->y());
    }
    EXPECT_DOUBLE_EQ(highest, 70);
    touch(500, 400, "ended");
    double lowest = hero->y();
    for (int i = 0; i < 240; ++i) {
        steps(1);
        lowest = std::max(lowest, hero->y());
    }
    EXPECT_DOUBLE_EQ(lowest, 740);
    EXPECT_FALSE(MusicHelper::isPlaying(MusicHelper::SWIM));
    EXPECT_EQ(hero->picture()->currentAnimation(), "idle");
    // The picture is drawn centred on the hero.
    EXPECT_DOUBLE_EQ(hero->picture()->pivotX(), hero->picture()->texture()->width() / 2);
}

// Two fingers down and one lifted: the latest touch decides, so the hero sinks.
TEST_F(HeroSteps, TheLatestTouchDecidesWithTwoFingers) {
    hero->enableGravity = true;
    touches.processTouch(0, "began", 100, 100);
    touches.processTouch(1, "began", 600, 300);
    steps(2);
    EXPECT_LT(hero->velocity.y, 0);
    touches.processTouch(1, "ended", 600, 300);
    steps(2);
    EXPECT_GT(hero->velocity.y, 0);
}

// A boost lasts 0.6 s on the plain timers (a held level does not stop it), ends at the normal
// speed and glows 1.8 s; only then does the button take touches again, and only with a
// boost left.
TEST_F(HeroSteps, ABoostRunsOutOnTimeAndGivesTheButtonBackOnlyWithABoostStored) {
    struct Case {
        long long stored;
        bool touchable;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.stored);
        buttonTouchable.clear();
        storeBoosts(c.stored);
        hero->enableGravity = true;
        touch(500, 400, "began");  // a first stroke: sinking is at the normal speed from now on
        steps(1);
        touch(500, 400, "ended");
        hero->onBoostPressed();
        EXPECT_EQ(buttonTouchable, std::vector<bool>{false});
        steps(2);
        EXPECT_DOUBLE_EQ(hero->velocity.x, 2500);
        Visit::clock().pauseAll();  // the level is held for a while
        steps(40);
        Visit::clock().resumeAll();
        EXPECT_EQ(hero->boost, 0);
        EXPECT_TRUE(hero->boostEnd);
        EXPECT_DOUBLE_EQ(hero->velocity.x, 250);
        EXPECT_DOUBLE_EQ(hero->velocity.y, 250);
        EXPECT_EQ(hero->picture()->currentAnimation(), "thunder2");
        steps(100);
        EXPECT_TRUE(hero->boostEnd);  // 1.8 s of blinking
        EXPECT_LT(hero->view()->alpha(), 1);
        steps(12);
        EXPECT_FALSE(hero->boostEnd);
        EXPECT_DOUBLE_EQ(hero->view()->alpha(), 1);
        EXPECT_EQ(buttonTouchable, (std::vector<bool>{false, c.touchable}));
    }
}

TEST_F(HeroSteps, ABoostBeforeTheCountdownEndsDoesNothing) {
    hero->onBoostPressed();
    EXPECT_EQ(hero->boost, 0);
    EXPECT_TRUE(buttonTouchable.empty());
}

// A second shield 5 s after the first counts its 6 s afresh: the shield ends 5 + 6 + 1.8 s
// after the first pickup; the durations do not add up.
TEST_F(HeroSteps, APowerUpRenewedCountsItsTimeFromTheSecondPickup) {
    for (const char* power : {"shield", "magnet"}) {
        SCOPED_TRACE(power);
        bool HeroMotion::*flag = std::string(power) == "shield" ? &HeroMotion::shield : &HeroMotion::magnet;
        bars.clear();
        hero->onEnemyHit(place(power, 0, 0));
        steps(300);
        hero->onEnemyHit(place(power, 0, 0));
        EXPECT_EQ(bars, (std::vector<std::string>{std::string(power) + " 7.500000", std::string(power) + " 7.500000"}));
        steps(360 + 100);
        EXPECT_TRUE((*hero).*flag);
        steps(12);
        EXPECT_FALSE((*hero).*flag);
        EXPECT_DOUBLE_EQ(hero->view()->alpha(), 1);
    }
}

// Shield and magnet blinking out together: each ends, neither stays on.
TEST_F(HeroSteps, ShieldAndMagnetBlinkingTogetherBothWearOff) {
    hero->startShieldEffect();
    steps(30);
    hero->startMagnetEffect();
    steps(1);
    EXPECT_EQ(hero->picture()->currentAnimation(), "ms");
    steps(60 * 8);
    EXPECT_FALSE(hero->shield);
    EXPECT_FALSE(hero->magnet);
}

TEST_F(HeroSteps, ACoinGivesTwoPointsAndOnePickupPicture) {
    auto coin = place("coin", 1500, 400);
    auto screen = std::static_pointer_cast<engine::display::DisplayObjectContainer>(level->display());
    auto children = screen->numChildren();
    hero->onEnemyHit(coin);
    EXPECT_EQ(screen->numChildren(), children + 1);
    // The picture flies to the score bar on the clock no hold stops, and is gone after 0.8 s.
    auto duck = screen->getChildAt(screen->numChildren() - 1);
    EXPECT_DOUBLE_EQ(duck->x(), 220);
    EXPECT_DOUBLE_EQ(duck->y(), 400);
    Visit::clock().pauseAll();
    steps(30);
    EXPECT_GT(duck->x(), 800);
    EXPECT_LT(duck->alpha(), 0.1);
    steps(20);
    EXPECT_EQ(screen->numChildren(), children);
    EXPECT_EQ(points, 2);
    EXPECT_TRUE(coin->kill);
    EXPECT_FALSE(level->isTracked(coin.get()));
    auto played = audio->played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "fg.coin"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "fg.popduck"), 1);
}

// The level's test on the pictures themselves: the hero's box (0.3 of its width in from every
// side) against the object's box for its kind, rotation included.
TEST_F(HeroSteps, ThePicturesBoxesDecideContact) {
    steps(1);  // the hero's picture centred on it
    struct Case {
        const char* name;
        double dx, dy, rotation;
        bool touches;
    };
    const Case cases[] = {
        {"coin", -28, -28, 0, true},        // on the hero
        {"coin", 13, -28, 0, true},         // its box just reaching into the hero's
        {"coin", 14, -28, 0, false},        // edge to edge is no contact
        {"enemyfish3", 40, -35, 0, true},   // a fish meets the whole picture
        {"enemy30000", 40, -35, 0, false},  // a fixed enemy there meets only the hero's box
        {"enemy10000", -100, -100, 0, true},
        {"enemy10000", -100, -100, 45, false},  // turned, its box is taken from its turned bounds
    };
    for (const Case& c : cases) {
        auto object = place(c.name, hero->x() + c.dx, hero->y() + c.dy);
        object->setRotation(c.rotation);
        EXPECT_EQ(HeroContact::touches(*hero->picture(), *object), c.touches) << c.name << " " << c.dx << " " << c.rotation;
        level->untrack(object);
        object->destroy();
    }
}

// Protected by a boost, its after-glow or the shield, the hero knocks an enemy away for one
// point; the magnet alone protects nothing.
TEST_F(HeroSteps, AProtectedHeroKnocksAnEnemyAwayOnceForOnePoint) {
    struct Case {
        const char* how;
        int boost;
        bool boostEnd, shield, magnet;
        bool knocks;
    };
    const Case cases[] = {
        {"boosting", 2, false, false, false, true},
        {"glowing", 0, true, false, false, true},
        {"shielded", 0, false, true, false, true},
        {"magnet alone", 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        makeHero();
        points = 0;
        hero->boost = c.boost;
        hero->boostEnd = c.boostEnd;
        hero->shield = c.shield;
        hero->magnet = c.magnet;
        auto enemy = std::static_pointer_cast<EnemyPlatform>(place("enemy30000", 400, 300));
        hero->onEnemyHit(enemy);
        EXPECT_EQ(hero->hit, !c.knocks);
        EXPECT_EQ(enemy->knocked(), c.knocks);
        EXPECT_EQ(level->isTracked(enemy.get()), !c.knocks);
        EXPECT_EQ(points, c.knocks ? 1 : 0);
        if (!c.knocks) continue;
        Visit::clock().pauseAll();  // a held level holds the flight
        steps(20);
        EXPECT_DOUBLE_EQ(enemy->x(), 400);
        Visit::clock().resumeAll();
        steps(30);
        EXPECT_GT(enemy->x(), 400);
        EXPECT_FALSE(enemy->kill);
        steps(32);
        EXPECT_TRUE(enemy->destroyed());
        EXPECT_NEAR(enemy->view()->rotation(), enemy->rotation() * std::numbers::pi / 180, 1e-9);  // the spin is done
        EXPECT_NEAR(enemy->x(), 1000, 1e-6);
        EXPECT_NEAR(enemy->y(), 1100, 1e-6);
    }
}

// Unprotected: the hero stops, drops beneath the hills, the camera stays, and 0.9 s later
// the level hears of the end of the fall once.
TEST_F(HeroSteps, AnUnprotectedContactEndsTheRunWithTheFall) {
    hero->enableGravity = true;
    hero->magnet = true;
    MusicHelper::play(MusicHelper::MENU, 1, 0.2);
    double y = hero->y();
    hero->onEnemyHit(place("enemyfish2", 300, 300));
    EXPECT_TRUE(hero->hit);
    EXPECT_EQ(hero->group(), 0);
    EXPECT_FALSE(level->camera().enabled);
    EXPECT_FALSE(MusicHelper::isPlaying(MusicHelper::MENU));
    steps(2);
    EXPECT_DOUBLE_EQ(hero->velocity.x, 0);
    EXPECT_EQ(hero->picture()->currentAnimation(), "magnet");  // until the magnet wears off
    steps(50);
    EXPECT_EQ(falls, 0);
    steps(8);
    EXPECT_EQ(falls, 1);
    EXPECT_NEAR(hero->y(), y + 1000, 1);
    EXPECT_NEAR(hero->x(), 166 - 10, 1e-6);
    EXPECT_NEAR(hero->rotation(), -30 * 0.2 / 0.5 + 20, 1);
    hero->onEnemyHit(place("enemy10000", 300, 300));  // a second contact changes nothing
    steps(120);
    EXPECT_EQ(falls, 1);
}

// Destroyed mid-run (a new run, or the way out), the hero leaves nothing pending: no
// timer, blink, fall or flight calls back.
TEST_F(HeroSteps, DestroyedTheHeroLeavesNothingPending) {
    hero->enableGravity = true;
    hero->startShieldEffect();
    hero->startMagnetEffect();
    hero->onBoostPressed();
    hero->onEnemyHit(place("enemy20000", 300, 300));  // knocked away by the boost
    hero->boost = 0;
    hero->shield = false;
    hero->onEnemyHit(place("enemy50000", 300, 300));  // the fall begins
    steps(1);
    auto before = bars.size();
    hero->destroy();
    hero->destroy();
    EXPECT_EQ(engine::anim::TimerQueue::main()->size(), 0u);
    steps(60 * 10);
    EXPECT_EQ(falls, 0);
    EXPECT_EQ(bars.size(), before);
    EXPECT_EQ(buttonTouchable.size(), 1u);
}

}  // namespace
}  // namespace zumora::fungame::testing
