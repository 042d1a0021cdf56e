/*
 * Checks the hero's steering rules as plain arithmetic, with no level, clock or picture. A call to
 * steer() stands for one logic step: it takes the current speed across and whether a finger is
 * down, and returns the new velocity with that step's events. What lasts between steps, such as
 * firstTime, boost and boostEnd, stays in the hero object, so a test that follows a slowdown must
 * pass the returned velocity.x back in itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/fungame/HeroMotion.h"

using zumora::fungame::HeroMotion;

namespace {

// A hero after the countdown that has swum once.
HeroMotion steered() {
    // The pressed step counts as the first stroke and clears firstTime. Without it a released step
    // would still glide down at 50 instead of sinking at 250.
    HeroMotion hero;
    hero.enableGravity = true;
    hero.steer(0, true);
    return hero;
}

TEST(HeroMotion, BeforeTheCountdownEndsTouchesDoNothingAndTheHeroGlides) {
    HeroMotion hero;
    for (bool pressed : {false, true}) {
        auto step = hero.steer(0, pressed);
        EXPECT_FALSE(step.swimming);
        EXPECT_DOUBLE_EQ(step.velocity.x, 200);
        EXPECT_DOUBLE_EQ(step.velocity.y, 50);
    }
    // The pressed pass above must not use up the first stroke, or the glide would end as soon as
    // gravity is enabled.
    EXPECT_TRUE(hero.firstTime);
    // After the countdown, still the start speed until the first stroke.
    hero.enableGravity = true;
    EXPECT_DOUBLE_EQ(hero.steer(200, false).velocity.y, 50);
    auto stroke = hero.steer(200, true);
    EXPECT_TRUE(stroke.swimming);
    EXPECT_DOUBLE_EQ(stroke.velocity.x, 350);
    EXPECT_DOUBLE_EQ(stroke.velocity.y, -290);
    EXPECT_FALSE(hero.firstTime);
}

// Released after swimming: down at 250 at once, while across slows by 5 a step to 250.
TEST(HeroMotion, ReleasingSinksAtOnceAndSlowsDownOverTwentySteps) {
    HeroMotion hero = steered();
    double vx = 350;
    std::vector<double> across;
    auto first = hero.steer(vx, false);
    EXPECT_TRUE(first.stoppedSwimming);
    EXPECT_DOUBLE_EQ(first.velocity.y, 250);
    vx = first.velocity.x;
    across.push_back(vx);
    for (int i = 0; i < 21; ++i) {
        auto step = hero.steer(vx, false);
        EXPECT_FALSE(step.stoppedSwimming);  // the fall sound plays once
        EXPECT_DOUBLE_EQ(step.velocity.y, 250);
        vx = step.velocity.x;
        across.push_back(vx);
    }
    // Entry n is 350 - 5 * (n + 1): 345 at 0, 255 at 18 and 250 at 19. The two entries after that
    // show the slowdown stopping at 250 rather than running on.
    EXPECT_DOUBLE_EQ(across[0], 345);
    EXPECT_DOUBLE_EQ(across[18], 255);
    EXPECT_DOUBLE_EQ(across[19], 250);
    EXPECT_DOUBLE_EQ(across.back(), 250);
}

TEST(HeroMotion, ABoostDashesThenEndsAtTheNormalSpeedWithItsAfterGlow) {
    HeroMotion hero = steered();
    hero.boost = 2;
    // A dash has the same velocity with or without a finger down, and steering it leaves boost at
    // 2; the count is lowered from outside.
    for (bool pressed : {true, false}) {
        auto dash = hero.steer(350, pressed);
        EXPECT_DOUBLE_EQ(dash.velocity.x, 2500);
        EXPECT_DOUBLE_EQ(dash.velocity.y, 10);
        EXPECT_FALSE(dash.steering);
        EXPECT_EQ(hero.animation(dash.swimming), "thunder1");
        EXPECT_TRUE(hero.isProtected());
    }
    hero.boost = 1;  // the boost timer ran out
    // A finger is held here on purpose: the step that ends a boost still sets 250 downwards, and
    // strokes count again only from the next one. The same step takes boost from 1 to 0 and raises
    // boostEnd, so protection has no gap.
    auto end = hero.steer(2500, true);
    EXPECT_TRUE(end.boostRanOut);
    EXPECT_DOUBLE_EQ(end.velocity.x, 250);
    EXPECT_DOUBLE_EQ(end.velocity.y, 250);
    EXPECT_EQ(hero.boost, 0);
    EXPECT_TRUE(hero.boostEnd);
    EXPECT_TRUE(hero.isProtected());
    EXPECT_EQ(hero.animation(false), "thunder2");
    // The next step is steered again, still glowing.
    auto next = hero.steer(250, true);
    EXPECT_TRUE(next.swimming);
    EXPECT_FALSE(next.boostRanOut);
    EXPECT_EQ(hero.animation(next.swimming), "thunder2");
}

TEST(HeroMotion, AHitHeroStopsAndAnswersNothing) {
    HeroMotion hero = steered();
    hero.hit = true;
    auto step = hero.steer(350, true);
    EXPECT_DOUBLE_EQ(step.velocity.x, 0);
    EXPECT_DOUBLE_EQ(step.velocity.y, 0);
    EXPECT_FALSE(step.swimming);
    EXPECT_FALSE(step.steering);
    EXPECT_EQ(hero.animation(false), "hit");
}

TEST(HeroMotion, TheAnimationFollowsBoostPowerUpsHitAndSwimming) {
    struct Case {
        int boost;
        bool boostEnd, shield, magnet, hit, swimming;
        const char* name;
        bool isProtected;
    };
    // The rows fix which picture wins: a power-up hides the boost, the after-glow and the hit, and
    // "hit" shows only without one. Protection is judged apart from the picture, so "magnet"
    // appears both with it and without.
    const Case cases[] = {
        {0, false, false, false, false, false, "idle", false},
        {0, false, false, false, false, true, "fly", false},
        {2, false, false, false, false, true, "thunder1", true},
        {0, true, false, false, false, false, "thunder2", true},
        {2, false, true, false, false, false, "shield", true},
        {0, true, false, true, false, false, "magnet", true},
        {0, false, true, true, false, true, "ms", true},
        {0, false, false, true, true, false, "magnet", false},  // the magnet alone protects nothing
        {0, false, true, false, true, false, "shield", true},
        {0, false, false, false, true, false, "hit", false},
    };
    for (const Case& c : cases) {
        HeroMotion hero;
        hero.boost = c.boost;
        hero.boostEnd = c.boostEnd;
        hero.shield = c.shield;
        hero.magnet = c.magnet;
        hero.hit = c.hit;
        EXPECT_EQ(hero.animation(c.swimming), c.name) << c.name;
        EXPECT_EQ(hero.isProtected(), c.isProtected) << c.name;
    }
}

TEST(HeroMotion, TheCameraHoldPointStaysBetweenItsTwoEnds) {
    double hold = HeroMotion::HOLD_MIN;
    for (int i = 0; i < 40; ++i) hold = HeroMotion::holdPoint(hold, true);
    // It grows while below 0.175 and shrinks while above 0.146, so it may end one step past.
    EXPECT_TRUE(hold >= 0.175 && hold < 0.1771) << hold;
    // From under 0.1771, at 0.001 a call, about 32 calls reach 0.146; the rest show that it
    // settles. The last step down can start just above 0.146 and so land just above 0.145.
    for (int i = 0; i < 60; ++i) hold = HeroMotion::holdPoint(hold, false);
    EXPECT_TRUE(hold > 0.1449 && hold <= 0.146 + 1e-12) << hold;
    EXPECT_NEAR(HeroMotion::holdPoint(0.16, false), 0.159, 1e-12);
}

}  // namespace
