#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/anim/Juggler.h"
#include "modules/fungame/BoostBar.h"
#include "modules/fungame/CoinBar.h"
#include "modules/fungame/PlayerIcon.h"
#include "modules/fungame/PlayerRecord.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/PowerUpBars.h"
#include "modules/fungame/Visit.h"
#include "support/LiveObjects.h"

using zumora::fungame::BoostBar;
using zumora::fungame::CoinBar;
using zumora::fungame::PlayerIcon;
using zumora::fungame::PlayerRecord;
using zumora::fungame::ScoreBar;
using zumora::fungame::SpecialPowerView;
using zumora::fungame::Visit;

namespace {

class Hud : public fungametest::SideGameScreen {
protected:
    static PlayerRecord stored() { return PlayerRecord::load("sid1").value(); }
    static void setBoosts(long long count) {
        PlayerRecord r = stored();
        r.boost = count;
        r.save();
    }
};

// A point per call; a new bar starts the run at 0.
TEST_F(Hud, ScoreCountsOnePointPerUpdate) {
    open(0);
    ScoreBar::distance = 12;
    auto bar = ScoreBar::create();
    EXPECT_EQ(ScoreBar::distance, 0);
    EXPECT_EQ(bar->scoreTxt->text(), "0");
    for (int i = 0; i < 3; ++i) bar->update();
    EXPECT_EQ(ScoreBar::distance, 3);
    EXPECT_EQ(bar->scoreTxt->text(), "3");
}

// The run's score replaces the stored best only when higher; the bar reads the best back and
// lets the marker show again either way.
TEST_F(Hud, BestScoreOnlyWhenHigher) {
    struct Case {
        long long stored, run, after;
    };
    open(0);
    for (Case c : {Case{120, 120, 120}, Case{120, 121, 121}, Case{0, 0, 0}, Case{50, 7, 50}}) {
        PlayerRecord r = stored();
        r.bestscore = c.stored;
        r.save();
        auto bar = ScoreBar::create();
        EXPECT_EQ(bar->bestscore, c.stored);
        bar->isBestScoreEnabled = false;
        for (long long i = 0; i < c.run; ++i) bar->update();
        bar->updateBestScore(1e6);
        EXPECT_EQ(stored().bestscore, c.after) << c.stored << " " << c.run;
        EXPECT_EQ(bar->bestscore, c.after);
        EXPECT_TRUE(bar->isBestScoreEnabled);
    }
}

// The score stays for the end popup once the bar is gone; later points are not counted.
TEST_F(Hud, ScoreKeptAfterTheBarIsRemoved) {
    open(0);
    auto bar = ScoreBar::create();
    bar->update();
    bar->update();
    bar->remove();
    EXPECT_EQ(bar->numChildren(), 0);
    bar->update();
    EXPECT_EQ(ScoreBar::distance, 2);
}

TEST_F(Hud, CoinBarShowsCoinsAndTheBestAtItsMaking) {
    open(30);
    auto bar = CoinBar::create();
    EXPECT_EQ(bar->coinTxt->text(), "30");
    EXPECT_EQ(bar->bestTxt->text(), "Bestscore:0");
    ASSERT_TRUE(Visit::payForPlay());
    Visit::updateBestScore(9);
    bar->updateCoins();
    EXPECT_EQ(bar->coinTxt->text(), "20");
    EXPECT_EQ(bar->bestTxt->text(), "Bestscore:0");
    EXPECT_EQ(CoinBar::create()->bestTxt->text(), "Bestscore:9");
}

// Using the last boost hides the button for the rest of the run; a refresh reads the store.
TEST_F(Hud, BoostButtonCountsDownAndHidesAtZero) {
    open(30);
    setBoosts(1);
    auto bar = BoostBar::create();
    bar->activate();
    EXPECT_EQ(bar->boostTxt->text(), "1");
    EXPECT_TRUE(bar->visible() && bar->touchable());
    bar->updateBoost();
    EXPECT_EQ(stored().boost, 0);
    EXPECT_EQ(bar->boost, 0);
    EXPECT_EQ(bar->boostTxt->text(), "0");
    EXPECT_FALSE(bar->visible() || bar->touchable());
    bar->updateBoost();
    EXPECT_EQ(stored().boost, 0);
    // A boost bought in a popup: the count follows, the button is not shown again.
    ASSERT_TRUE(Visit::payForBoost());
    bar->updateBoost(0);
    EXPECT_EQ(bar->boost, 1);
    EXPECT_EQ(bar->boostTxt->text(), "1");
    EXPECT_FALSE(bar->visible());
}

// The crash takes the coin and boost counts away (their own remove, or disposed by the
// level's factory); a payment in the end popup that the level reports afterwards must not
// refresh or spend through them.
TEST_F(Hud, RegressionRefreshAfterTheCountsAreGone) {
    open(30);
    for (bool disposed : {false, true}) {
        auto coins = CoinBar::create();
        auto boosts = BoostBar::create();
        layer().addChild(coins);
        layer().addChild(boosts);
        if (disposed) {
            coins->removeFromParent(true);
            boosts->removeFromParent(true);
        } else {
            coins->remove();
            boosts->remove();
        }
        PlayerRecord before = stored();
        ASSERT_TRUE(Visit::payForBoost());
        coins->updateCoins();
        boosts->updateBoost(0);
        boosts->updateBoost(-1);
        EXPECT_TRUE(coins->removed() && boosts->removed());
        EXPECT_EQ(coins->numChildren(), 0);
        EXPECT_EQ(boosts->numChildren(), 0);
        EXPECT_EQ(stored().boost, before.boost + 1) << disposed;
        EXPECT_EQ(stored().coins, before.coins - 10) << disposed;
    }
}

// The nickname comes from the host: shown as given (no format marks read, glyphs the font
// lacks left out) and shrunk into its box however long it is.
TEST_F(Hud, BadgeShowsAnyNicknameInItsBox) {
    open(12);
    for (const char* name : {"%s%n%x", "Zo\xC3\xAB \xF0\x9F\x98\x80", "Maximiliana-Josefina von Hohenzollern"}) {
        PlayerRecord r = stored();
        r.playername = name;
        auto icon = PlayerIcon::create(r, PlayerIcon::PLAYER1_CHOSEN);
        EXPECT_EQ(icon->nameTxt->text(), name);
        auto ink = icon->nameTxt->textBounds();
        EXPECT_LE(ink.width, 100 + 0.5) << name;
        EXPECT_LE(ink.height, 35 + 0.5) << name;
        EXPECT_GT(icon->nameTxt->fontSizeUsed(), 0) << name;
        EXPECT_EQ(icon->coinTxt->text(), "12");
        EXPECT_EQ(icon->boostTxt->text(), "5");
    }
}

// The power-up bars: the first at (240, 30), a second below it; a running bar is filled
// again where it stands; a bar goes when it has run down and a new one takes the free place.
TEST_F(Hud, PowerBarsStandOneBelowTheOther) {
    open(0);
    auto view = SpecialPowerView::create();
    layer().addChild(view);
    auto y = [&](const char* power) { return view->bar(power) ? view->bar(power)->group->y() : -1.0; };
    view->addShieldBar(4);
    advance(1000);
    view->addMagnetBar(3);
    EXPECT_EQ(y("shield"), 30);
    EXPECT_EQ(y("magnet"), 90);
    advance(1000);
    EXPECT_NEAR(view->bar("shield")->fill->scaleX(), 0.5, 0.02);
    EXPECT_NEAR(view->bar("magnet")->fill->scaleX(), 2.0 / 3, 0.02);
    view->addMagnetBar(7.5);  // runs again over the 3 s it was first given
    EXPECT_EQ(view->bar("magnet")->fill->scaleX(), 1);
    EXPECT_EQ(y("magnet"), 90);
    advance(2100);
    EXPECT_EQ(y("shield"), -1);  // ran down after its 4 s
    EXPECT_EQ(y("magnet"), 90);
    view->addShieldBar(4);
    EXPECT_EQ(y("shield"), 30);
    advance(1000);
    EXPECT_EQ(y("magnet"), -1);
    view->addMagnetBar(4);
    EXPECT_EQ(y("magnet"), 90);
}

// The bars are held with the level; a view taken away leaves nothing running.
TEST_F(Hud, PowerBarsHeldWithTheLevelAndGoneWithTheView) {
    open(0);
    auto before = zumora::testing::LiveObjects::now();
    {
        auto view = SpecialPowerView::create();
        layer().addChild(view);
        view->addMagnetBar(1);
        advance(500);
        Visit::clock().pauseAll();
        advance(2000);
        ASSERT_TRUE(view->bar("magnet"));
        EXPECT_NEAR(view->bar("magnet")->fill->scaleX(), 0.5, 0.02);
        Visit::clock().resumeAll();
        view->addShieldBar(4);
        view->removeFromParent(true);
    }
    advance(5000);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

}  // namespace
