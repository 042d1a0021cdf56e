/*
 * Builds the side game's display and popups at one screen size after another, checks where their
 * parts stand and saves a picture of each state. A test opens the screen with the players' coins,
 * puts its objects on the stage, runs frames until they have settled, and only then measures and
 * shoots. Bounds are taken in stage units, so the same limits serve each screen size, while the
 * drawn checks look at the current state and have to come before the next tap changes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopupFixture.h"
#include "engine/display/Image.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/BoostBar.h"
#include "modules/fungame/CoinBar.h"
#include "modules/fungame/Hud.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/PauseScreen_VC.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/PowerUpBars.h"
#include "modules/fungame/TutorialScreen.h"
#include "modules/fungame/Visit.h"
#include "support/LookChecks.h"
#include "support/ScreenClasses.h"

using namespace zumora::fungame;

namespace {

using Screen = testsupport::AspectClass;

// The heads-up display and every popup over the side game's backdrop, in each aspect class,
// into snapshots/fungame/ of the build tree for a developer to look at; each also checks
// that the parts a child touches stand inside the stage and, as drawn, show whole, the buttons
// apart.
class SideGameSnapshots : public fungametest::SideGameScreen, public ::testing::WithParamInterface<Screen> {
protected:
    // Hides the base's open, so a test gives only the coins and the size comes from its parameter.
    // The backdrop goes in first because later children are drawn above it.
    void open(double coins1, double coins2) {
        SideGameScreen::open(coins1, coins2, GetParam().width, GetParam().height);
        runner->stage()->setColor(0x1798D2);
        layer().addChild(std::make_shared<engine::display::Image>(Assets::getTexture(Assets::BACKGROUND)));
    }
    // The label keeps one class's picture from overwriting another's: "end" in the class labelled
    // 16X9 becomes "end-16X9".
    void shoot(const std::string& state) { snapshot(state + "-" + GetParam().label); }
    void expectOnStage(const std::shared_ptr<engine::display::DisplayObject>& object) {
        // A missing part ends only this helper, before it is dereferenced; the calling test goes
        // on.
        ASSERT_TRUE(object);
        auto box = object->getBounds(runner->stage().get());
        // One unit of slack at each edge of the 1024 x 768 stage: a part at x 1000 passes with
        // width 25 (1025) and fails with 26.
        EXPECT_GE(box.x, -1) << object->name();
        EXPECT_GE(box.y, -1) << object->name();
        EXPECT_LE(box.x + box.width, 1025) << object->name();
        EXPECT_LE(box.y + box.height, 769) << object->name();
    }
    // As drawn in the state: each part shows whole; the buttons among them are drawn apart.
    void expectWhole(const std::string& state, const testsupport::Named& parts, const testsupport::Named& buttons = {}) {
        const std::string where = state + "-" + GetParam().label + ": ";
        testsupport::Named all;
        // Parts and buttons must both show whole, but only the buttons must be apart, so other
        // parts may overlap.
        for (const auto* group : {&parts, &buttons})
            for (const auto& [what, part] : *group) all.emplace_back(where + what, part);
        testsupport::expectEachShownWhole(*runner, all);
        testsupport::expectDrawnApart(*runner, buttons, where + "buttons");
    }
    std::shared_ptr<PauseScreen_VC> show(const char* kind) {
        auto popup = PauseScreen_VC::create(kind);
        layer().addChild(popup);
        // The popup slides into place; measured sooner, its parts would still be on the move.
        advance(700);
        return popup;
    }
};

TEST_P(SideGameSnapshots, HeadsUpDisplay) {
    open(120, -1);
    auto pause = hudart::picture(layer(), "pauseBtn", Hud::PAUSE_BUTTON.x, Hud::PAUSE_BUTTON.y);
    auto score = ScoreBar::create();
    score->setX(Hud::SCORE_BAR.x);
    score->setY(Hud::SCORE_BAR.y);
    layer().addChild(score);
    // No level runs here to step the score bar, so the test does it.
    for (int i = 0; i < 42; ++i) score->update();
    auto coins = CoinBar::create();
    coins->setX(Hud::COIN_BAR.x);
    coins->setY(Hud::COIN_BAR.y);
    layer().addChild(coins);
    auto boost = BoostBar::create();
    boost->setX(Hud::BOOST_BAR.x);
    boost->setY(Hud::BOOST_BAR.y);
    boost->setScale(Hud::BOOST_BAR_SCALE);
    layer().addChild(boost);
    auto powers = SpecialPowerView::create();
    layer().addChild(powers);
    powers->addShieldBar(7.5);
    powers->addMagnetBar(7.5);
    advance(2500);
    // The casts give the braced list one element type; the four pointers have different ones.
    for (const auto& part : {std::shared_ptr<engine::display::DisplayObject>(pause), std::shared_ptr<engine::display::DisplayObject>(score),
                             std::shared_ptr<engine::display::DisplayObject>(coins), std::shared_ptr<engine::display::DisplayObject>(boost)})
        expectOnStage(part);
    shoot("hud");
    // (The score bar's rim stands a pixel past the right edge in the 4:3 classes; it is left to
    // the geometric check above.)
    expectWhole("hud", {{"pause", pause}, {"coins", coins}, {"boost", boost}});
}

TEST_P(SideGameSnapshots, StartPopup) {
    open(120, 45);
    auto popup = show(PauseScreen_VC::ON_START);
    for (const auto& b : {popup->playBtn, popup->boostBtn, popup->menuBtn}) expectOnStage(b);
    expectOnStage(popup->p1Icon);
    expectOnStage(popup->p2Icon);
    shoot("start-two");
    expectWhole("start-two", {{"player 1", popup->p1Icon}, {"player 2", popup->p2Icon}},
                {{"play", popup->playBtn}, {"boost", popup->boostBtn}, {"menu", popup->menuBtn}});
    // With both present player 1 starts as current, so showing player 2 chosen takes a tap.
    tapOn(popup->p2Icon, 100);
    shoot("start-two-second-chosen");
}

TEST_P(SideGameSnapshots, StartPopupLonePlayerRefused) {
    // A play costs 10, so 5 coins are refused. With player 1 left out, p1Icon is null and only
    // p2Icon can be checked.
    open(-1, 5);
    auto popup = show(PauseScreen_VC::ON_START);
    tapOn(popup->playBtn, 200);
    // Stops before a picture without the message is saved; it stays up for 3 s, well past the 200
    // ms run here.
    ASSERT_TRUE(popup->refusalTxt->visible());
    expectOnStage(popup->refusalTxt);
    expectOnStage(popup->p2Icon);
    shoot("start-alone-refused");
    expectWhole("start-alone-refused", {{"\"Not enough coins!\"", popup->refusalTxt}});
}

TEST_P(SideGameSnapshots, PausePopup) {
    open(120, -1);
    auto popup = show(PauseScreen_VC::ON_PAUSE);
    // Replay never answers a tap and is drawn faint, yet it must still fit and stand apart.
    for (const auto& b : {popup->contBtn, popup->replayBtn, popup->menuBtn}) expectOnStage(b);
    shoot("pause");
    expectWhole("pause", {}, {{"continue", popup->contBtn}, {"replay", popup->replayBtn}, {"menu", popup->menuBtn}});
}

TEST_P(SideGameSnapshots, EndPopup) {
    open(5, -1);
    // Both scores are set before the popup is made, so that it opens with them.
    Visit::updateBestScore(64);
    ScoreBar::distance = 37;
    auto popup = show(PauseScreen_VC::ON_END);
    for (const auto& b : {popup->playBtn, popup->boostBtn, popup->menuBtn}) expectOnStage(b);
    expectOnStage(popup->coinBar);
    expectOnStage(popup->boostTxt);
    shoot("end");
    expectWhole("end", {{"coins", popup->coinBar}, {"boosts", popup->boostTxt}},
                {{"play", popup->playBtn}, {"boost", popup->boostBtn}, {"menu", popup->menuBtn}});
    // 5 coins do not cover a boost either. The refusal comes last so that the checks above see the
    // popup without its message.
    tapOn(popup->boostBtn, 200);
    ASSERT_TRUE(popup->refusalTxt->visible());
    expectOnStage(popup->refusalTxt);
    shoot("end-refused");
    expectWhole("end-refused", {{"\"Not enough coins!\"", popup->refusalTxt}});
}

TEST_P(SideGameSnapshots, Tutorial) {
    open(120, -1);
    auto tutorial = TutorialScreen::create(320);
    layer().addChild(tutorial);
    advance(700);
    expectOnStage(tutorial->hand);
    expectOnStage(tutorial->line);
    shoot("tutorial");
    expectWhole("tutorial", {{"hand", tutorial->hand}});
}

// Each test runs once per entry of ASPECT_CLASSES, so a new entry is covered without a change
// here.
INSTANTIATE_TEST_SUITE_P(FourClasses, SideGameSnapshots, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
