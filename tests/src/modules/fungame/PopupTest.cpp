#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/PauseScreen_VC.h"
#include "modules/fungame/PlayerRecord.h"
#include "modules/fungame/RunTrace.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/Visit.h"
#include "support/CaseName.h"
#include "support/LiveObjects.h"
#include "support/ScreenClasses.h"

using zumora::fungame::Constants;
using zumora::fungame::PauseScreen_VC;
using zumora::fungame::PlayerIcon;
using zumora::fungame::PlayerRecord;
using zumora::fungame::Visit;

namespace {

const std::vector<std::string> EVENTS = {PauseScreen_VC::ON_BUY_PLAY, PauseScreen_VC::ON_BUY_BOOST,
                                         PauseScreen_VC::ON_MENU, PauseScreen_VC::ON_CONTINUE};

// What the side game tells the run's trace, line by line.
class Told : public zumora::fungame::RunTrace {
public:
    explicit Told(std::vector<std::string>& lines) : lines(lines) {}
    void say(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string>& lines;
};

class Popups : public fungametest::SideGameScreen {
protected:
    void SetUp() override {
        SideGameScreen::SetUp();
        zumora::fungame::RunTrace::give(std::make_shared<Told>(told));
    }
    void TearDown() override {
        zumora::fungame::RunTrace::give(nullptr);
        SideGameScreen::TearDown();
    }
    std::size_t toldStarting(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& line : told) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> told;
    // Opens a popup of that kind on the stage, listened to, and lets its opening run out.
    std::shared_ptr<PauseScreen_VC> show(const std::string& kind) {
        auto popup = PauseScreen_VC::create(kind);
        layer().addChild(popup);
        hear(*popup, EVENTS);
        advance(600);
        return popup;
    }
    // How the level closes a popup.
    static void close(const std::shared_ptr<PauseScreen_VC>& popup) {
        popup->remove();
        popup->removeFromParent(true);
    }
    static PlayerRecord stored(const std::string& id) { return PlayerRecord::load(id).value(); }
};

// The start and end popups pay for plays and boosts out of the current player's coins.
struct Payment {
    std::string name;
    const char* kind;
    double coins;
    std::vector<std::string> presses;  // "play" or "boost", in order
    std::string events;                 // what the level hears
    long long coinsAfter, boostsAfter;
    bool refused;                       // the last press showed "Not enough coins!"
};

class Payments : public Popups, public ::testing::WithParamInterface<Payment> {};

TEST_P(Payments, TakeTheCoinsThenReport) {
    const Payment& p = GetParam();
    open(p.coins);
    auto popup = show(p.kind);
    for (const auto& press : p.presses) tapOn(press == "play" ? popup->playBtn : popup->boostBtn, 200);
    EXPECT_EQ(heardText(), p.events);
    PlayerRecord after = stored("sid1");
    EXPECT_EQ(after.coins, p.coinsAfter);
    EXPECT_EQ(after.boost, p.boostsAfter);
    EXPECT_EQ(popup->refusalTxt->visible(), p.refused);
    EXPECT_EQ(popup->refusalTxt->text(), "Not enough coins!");
    // What the popup shows follows the record (a play closes the start popup: its badge stays).
    if (popup->curIcon && p.events.find("ON_BUY_PLAY") == std::string::npos) {
        EXPECT_EQ(popup->curIcon->coinTxt->text(), std::to_string(p.coinsAfter));
        EXPECT_EQ(popup->curIcon->boostTxt->text(), std::to_string(p.boostsAfter));
    }
    if (popup->coinBar) {
        EXPECT_EQ(popup->coinBar->coinTxt->text(), std::to_string(p.coinsAfter));
        EXPECT_EQ(popup->boostTxt->text(), std::to_string(p.boostsAfter));
    }
    // The trace told the popup as it stood, with the player's coins and where its buttons are,
    // then each payment with what was left, and each refusal.
    ASSERT_FALSE(told.empty());
    const bool start = std::string(p.kind) == PauseScreen_VC::ON_START;
    const std::string wallet = " coins " + std::to_string(int(p.coins)) + " boosts 5";
    EXPECT_EQ(told[0].rfind(start ? "sidegame popup start" + wallet + " | play @ 692,210 | boost @ 692,380 | menu @ 692,550"
                                  : "sidegame popup end score 0" + wallet + " | play @ 262,495 | boost @ 512,495 | menu @ 762,495",
                            0),
              0u)
        << told[0];
    const std::size_t paid = std::size_t(p.coins - double(p.coinsAfter)) / 10;
    EXPECT_EQ(toldStarting("sidegame paid 10 "), paid);
    EXPECT_EQ(toldStarting("sidegame refused \"Not enough coins!\""), p.presses.size() - paid);
    if (paid > 0) {
        std::string last;
        for (const auto& line : told)
            if (line.rfind("sidegame paid 10 ", 0) == 0) last = line;
        const std::string left = " coins " + std::to_string(p.coinsAfter) + " boosts " + std::to_string(p.boostsAfter);
        EXPECT_EQ(last.substr(last.size() - left.size()), left) << last;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SideGame, Payments,
    ::testing::Values(
        Payment{"StartExactlyTenPlays", PauseScreen_VC::ON_START, 10, {"play"}, "ON_BUY_PLAY", 0, 5, false},
        Payment{"StartNineIsRefused", PauseScreen_VC::ON_START, 9, {"play"}, "", 9, 5, true},
        Payment{"StartThreeBoostsOutOf35", PauseScreen_VC::ON_START, 35, {"boost", "boost", "boost", "boost"},
                "ON_BUY_BOOST ON_BUY_BOOST ON_BUY_BOOST", 5, 8, true},
        Payment{"StartBoostThenPlay", PauseScreen_VC::ON_START, 20, {"boost", "play"}, "ON_BUY_BOOST ON_BUY_PLAY", 0, 6,
                false},
        Payment{"EndExactlyTenPlays", PauseScreen_VC::ON_END, 10, {"play"}, "ON_BUY_PLAY", 0, 5, false},
        Payment{"EndNothingLeftIsRefused", PauseScreen_VC::ON_END, 0, {"play", "boost"}, "", 0, 5, true},
        Payment{"EndThreeBoostsOutOf35", PauseScreen_VC::ON_END, 35, {"boost", "boost", "boost", "boost"},
                "ON_BUY_BOOST ON_BUY_BOOST ON_BUY_BOOST", 5, 8, true}),
    CaseName());

// "Not enough coins!" stands by the refused button: below it in the start popup, above it in
// the end popup, at the popup's own x.
TEST_F(Popups, RefusalStandsByTheButtonPressed) {
    struct Case {
        const char* kind;
        bool play;
        double x, y;
    };
    open(0);
    for (Case c : {Case{PauseScreen_VC::ON_START, true, 685, 210 + 60 + 10}, Case{PauseScreen_VC::ON_START, false, 685, 380 + 60 + 10},
                   Case{PauseScreen_VC::ON_END, true, 515, 495 - 55 - 30}, Case{PauseScreen_VC::ON_END, false, 515, 495 - 55 - 30}}) {
        auto popup = show(c.kind);
        tapOn(c.play ? popup->playBtn : popup->boostBtn, 200);
        EXPECT_TRUE(popup->refusalTxt->visible()) << c.kind << c.play;
        EXPECT_DOUBLE_EQ(popup->refusalTxt->x(), c.x) << c.kind << c.play;
        EXPECT_DOUBLE_EQ(popup->refusalTxt->y(), c.y) << c.kind << c.play;
        close(popup);
    }
}

// The message goes 3 s after the press that showed it; a second refusal shows it for 3 s
// more; the level's hold (its clock paused) does not keep it.
TEST_F(Popups, RefusalGoesThreeSecondsAfterItsPress) {
    open(5);
    auto popup = show(PauseScreen_VC::ON_END);
    tapOn(popup->playBtn, 2000);
    ASSERT_TRUE(popup->refusalTxt->visible());
    tapOn(popup->boostBtn);
    Visit::clock().pauseAll();
    advance(2500);
    EXPECT_TRUE(popup->refusalTxt->visible());
    advance(600);
    EXPECT_FALSE(popup->refusalTxt->visible());
    EXPECT_EQ(heardText(), "");
}

// A refusal whose 3 s are not up when the popup goes: once the level has closed it, nothing of
// the popup is left running and the timer's end does nothing.
TEST_F(Popups, RegressionRefusalTimerAfterThePopupIsGone) {
    open(0);
    auto before = zumora::testing::LiveObjects::now();
    {
        auto popup = show(PauseScreen_VC::ON_START);
        tapOn(popup->playBtn, 100);
        ASSERT_TRUE(popup->refusalTxt->visible());
        close(popup);
    }
    advance(3500);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

// A popup the level closes inside its own report (a new run replaces the level) is gone at
// once, and what it started goes with it.
TEST_F(Popups, ClosedInsideItsOwnReport) {
    open(50);
    auto before = zumora::testing::LiveObjects::now();
    for (const char* kind : {PauseScreen_VC::ON_START, PauseScreen_VC::ON_END, PauseScreen_VC::ON_PAUSE}) {
        std::weak_ptr<PauseScreen_VC> weak;
        {
            auto popup = show(kind);
            weak = popup;
            for (const auto& type : EVENTS)
                popup->addEventListener(type, scope, [weak](engine::display::Event&) {
                    if (auto p = weak.lock()) close(p);
                });
            tapOn(popup->menuBtn, 100);
        }
        EXPECT_TRUE(weak.expired()) << kind;
    }
    EXPECT_EQ(heardText(), "ON_MENU ON_MENU ON_MENU");
    advance(500);
    EXPECT_TRUE(zumora::testing::LiveObjects::backTo(before));
}

// The pause popup's buttons answer only once its opening is over; replay never does.
TEST_F(Popups, PauseButtonsAnswerAfterTheOpening) {
    open(50);
    auto popup = PauseScreen_VC::create(PauseScreen_VC::ON_PAUSE);
    layer().addChild(popup);
    hear(*popup, EVENTS);
    advance(100);
    tapOn(popup->contBtn);
    tapOn(popup->menuBtn);
    EXPECT_EQ(heardText(), "");
    advance(300);
    EXPECT_DOUBLE_EQ(popup->contBtn->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popup->contBtn->alpha(), 1);
    EXPECT_DOUBLE_EQ(popup->menuBtn->x(), 610);
    EXPECT_DOUBLE_EQ(popup->replayBtn->x(), 400);
    EXPECT_DOUBLE_EQ(popup->replayBtn->alpha(), 0.3);
    tapOn(popup->replayBtn, 200);
    EXPECT_EQ(heardText(), "");
    tapOn(popup->contBtn, 200);
    tapOn(popup->menuBtn, 200);
    EXPECT_EQ(heardText(), "ON_CONTINUE ON_MENU");
    EXPECT_EQ(stored("sid1").coins, 50);
}

// A press dragged off a button and let go outside does nothing.
TEST_F(Popups, PressLetGoOutsideDoesNothing) {
    open(50);
    auto popup = show(PauseScreen_VC::ON_START);
    auto box = popup->playBtn->getBounds(runner->stage().get());
    runner->drag(box.x + box.width / 2, box.y + box.height / 2, box.x + box.width / 2, box.y + box.height + 80);
    advance(200);
    EXPECT_EQ(heardText(), "");
    EXPECT_EQ(stored("sid1").coins, 50);
}

// The backdrop takes every touch: nothing beneath a popup hears one.
TEST_F(Popups, NothingBeneathThePopupIsTouched) {
    open(50);
    auto beneath = std::make_shared<engine::display::Quad>(1024, 768);
    layer().addChild(beneath);
    int touches = 0;
    beneath->addEventListener(engine::display::TouchEvent::TOUCH, scope, [&](engine::display::Event&) { ++touches; });
    auto popup = show(PauseScreen_VC::ON_PAUSE);
    runner->tap(100, 700);
    advance(100);
    EXPECT_EQ(touches, 0);
}

// Which badges the start popup shows, where, and who is current: player 1 when present; a
// lone player 2's badge shows chosen from the start.
struct Choice {
    std::string name;
    double coins1, coins2;
    double y1, y2;  // badge places (< 0: no badge)
    int frame1, frame2;
    std::string current;
};

class PlayerChoice : public Popups, public ::testing::WithParamInterface<Choice> {};

TEST_P(PlayerChoice, BadgesAndCurrentPlayer) {
    const Choice& c = GetParam();
    open(c.coins1, c.coins2);
    Constants::CUR_PLAYER = "";
    auto popup = show(PauseScreen_VC::ON_START);
    EXPECT_EQ(Constants::CUR_PLAYER, c.current);
    for (auto [icon, y, frame] : {std::tuple{popup->p1Icon, c.y1, c.frame1}, std::tuple{popup->p2Icon, c.y2, c.frame2}}) {
        EXPECT_EQ(bool(icon), y >= 0);
        if (!icon) continue;
        EXPECT_DOUBLE_EQ(icon->x(), 330);
        EXPECT_DOUBLE_EQ(icon->y(), y);
        EXPECT_EQ(icon->frame(), frame);
    }
    // Touching the only badge keeps its player.
    if (!popup->p1Icon || !popup->p2Icon) {
        tapOn(popup->p1Icon ? popup->p1Icon : popup->p2Icon);
        EXPECT_EQ(Constants::CUR_PLAYER, c.current);
        EXPECT_EQ((popup->p1Icon ? popup->p1Icon : popup->p2Icon)->frame(), popup->p1Icon ? c.frame1 : c.frame2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SideGame, PlayerChoice,
    ::testing::Values(Choice{"BothPlayers", 20, 30, 250, 515, PlayerIcon::PLAYER1_CHOSEN, PlayerIcon::PLAYER2, "sid1"},
                      Choice{"PlayerOneAlone", 20, -1, 375, -1, PlayerIcon::PLAYER1_CHOSEN, 0, "sid1"},
                      Choice{"RegressionLonePlayerTwoShowsChosen", -1, 30, -1, 375, 0, PlayerIcon::PLAYER2_CHOSEN, "sid2"}),
    CaseName());

// Touching a badge makes its player current; every payment from then on is theirs alone.
TEST_F(Popups, ChosenPlayerPaysAlone) {
    open(20, 30);
    auto popup = show(PauseScreen_VC::ON_START);
    tapOn(popup->p2Icon);
    EXPECT_EQ(popup->p1Icon->frame(), PlayerIcon::PLAYER1);
    EXPECT_EQ(popup->p2Icon->frame(), PlayerIcon::PLAYER2_CHOSEN);
    EXPECT_EQ(Constants::CUR_PLAYER, "sid2");
    tapOn(popup->boostBtn, 200);
    EXPECT_EQ(stored("sid2").coins, 20);
    EXPECT_EQ(stored("sid2").boost, 6);
    EXPECT_EQ(stored("sid1").coins, 20);
    EXPECT_EQ(stored("sid1").boost, 5);
    EXPECT_EQ(popup->p2Icon->coinTxt->text(), "20");
    EXPECT_EQ(popup->p1Icon->coinTxt->text(), "20");
    tapOn(popup->p1Icon);
    EXPECT_EQ(popup->p1Icon->frame(), PlayerIcon::PLAYER1_CHOSEN);
    EXPECT_EQ(popup->p2Icon->frame(), PlayerIcon::PLAYER2);
    tapOn(popup->playBtn, 200);
    EXPECT_EQ(stored("sid1").coins, 10);
    EXPECT_EQ(stored("sid2").coins, 20);
    EXPECT_EQ(heardText(), "ON_BUY_BOOST ON_BUY_PLAY");
}

// The end popup shows the run's score and the player's counts as they are after the run.
TEST_F(Popups, EndPopupShowsTheRunsScore) {
    open(40);
    Visit::updateBestScore(12);
    zumora::fungame::ScoreBar::distance = 37;
    auto popup = show(PauseScreen_VC::ON_END);
    EXPECT_FALSE(popup->backdrop->visible());
    EXPECT_EQ(popup->scoreTxt->text(), "37");
    EXPECT_EQ(popup->coinBar->coinTxt->text(), "40");
    EXPECT_EQ(popup->coinBar->bestTxt->text(), "Bestscore:12");
    EXPECT_EQ(popup->boostTxt->text(), "5");
    EXPECT_DOUBLE_EQ(popup->boostTxt->x(), 915);
    EXPECT_DOUBLE_EQ(popup->boostTxt->y(), 55);
}

// Every popup slides down into place; on a screen 1136 wide its layer is narrowed and moved.
TEST_F(Popups, LayerNarrowedOnlyAt1136) {
    struct Case {
        const char* label;
        double scaleX, x;
    };
    for (Case c : {Case{"16X9", 0.9, 40}, Case{"4X3", 1, 0}, Case{"3X2", 1, 0}, Case{"4X3HD", 1, 0}}) {
        const testsupport::AspectClass& screen = testsupport::aspectClassOf(c.label);
        open(50, -1, screen.width, screen.height);
        for (const char* kind : {PauseScreen_VC::ON_START, PauseScreen_VC::ON_PAUSE, PauseScreen_VC::ON_END}) {
            auto popup = PauseScreen_VC::create(kind);
            layer().addChild(popup);
            EXPECT_DOUBLE_EQ(popup->popupLayer->scaleX(), c.scaleX) << c.label << " " << kind;
            EXPECT_DOUBLE_EQ(popup->popupLayer->x(), c.x) << c.label << " " << kind;
            advance(600);
            EXPECT_DOUBLE_EQ(popup->popupLayer->y(), 0) << c.label << " " << kind;
            close(popup);
        }
    }
}

}  // namespace
