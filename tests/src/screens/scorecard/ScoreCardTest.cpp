#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelEndFixture.h"
#include "engine/anim/Juggler.h"
#include "maths/NumberText.h"
#include "support/LiveObjects.h"
#include "screens/level/GoldenCoinView.h"
#include "view/components/BubbleView.h"
#include "engine/display/Touch.h"
#include "engine/display/TouchEvent.h"

namespace zumora::testing {
namespace {

using json = nlohmann::json;

class ScoreCard : public LevelEndFixture {
protected:
    std::shared_ptr<ScoreScreen_VC> card() { return scoreScreen()->card(); }
    void tapOn(const std::shared_ptr<engine::display::DisplayObject>& object) {
        auto box = object->getBounds(runner.stage().get());
        runner.tap(box.x + box.width / 2, box.y + box.height / 2);
    }
    // Runs frame by frame from the count's start until it shows the exact score; the texts shown.
    std::vector<std::string> countUp() {
        std::vector<std::string> shown;
        runner.advance(1000);
        const std::string exact = NumberText::shortest(ScoreProxy::score);
        for (int i = 0; i < 200; ++i) {
            runner.advance(16);
            if (shown.empty() || shown.back() != card()->scoreTxt->text()) shown.push_back(card()->scoreTxt->text());
            if (shown.size() > 1 && shown.back() == exact) break;
        }
        return shown;
    }
};

TEST_F(ScoreCard, TheCountRisesByThreeAndEndsOnTheExactScore) {
    played(10, 0.8, 2);
    endLevel();
    std::vector<std::string> shown = countUp();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 5, shown.end()), (std::vector<std::string>{"3", "6", "9", "12", "10"}));
    // Stars 1 and 2 at 100 and 300 ms after the count ends, never the third.
    runner.advance(150);
    EXPECT_GT(card()->star1->alpha(), 0);
    EXPECT_EQ(card()->star2->alpha(), 0);
    runner.advance(500);
    EXPECT_EQ(card()->star2->alpha(), 1);
    EXPECT_EQ(card()->star3->alpha(), 0);
    // The buttons a second after the count, Next as the unlock allows.
    runner.advance(1000);
    EXPECT_TRUE(card()->buttonsShown());
    EXPECT_TRUE(card()->menuBtn->visible());
    EXPECT_TRUE(card()->replayBtn->visible());
    EXPECT_TRUE(card()->nextBtn->visible());
}

TEST_F(ScoreCard, AScoreOfNothingShowsNoNextEvenWithStars) {
    played(0, 0.7, 2);  // a star earned, the next level unlocked, yet no coins
    endLevel();
    runner.advance(1100);
    EXPECT_EQ(card()->scoreTxt->text(), "0");
    runner.advance(1700);
    EXPECT_TRUE(card()->buttonsShown());
    EXPECT_TRUE(card()->menuBtn->visible());
    EXPECT_FALSE(card()->nextBtn->visible());
    EXPECT_EQ(card()->star1->alpha(), 1);
}

TEST_F(ScoreCard, OnePressPerCardAndTheButtonsRouteTheChild) {
    played(5, 0.8, 2);
    endLevel();
    runner.advance(5000);
    ASSERT_TRUE(card()->buttonsShown());
    // Menu, then Replay within the pop's 200 ms: only Menu counts.
    tapOn(card()->menuBtn);
    tapOn(card()->replayBtn);
    runner.advance(300);
    EXPECT_TRUE(facade->hasMediator("MicrolevelScreenMediator"));
    EXPECT_FALSE(facade->hasMediator(GameScreenMediator::NAME));
    EXPECT_EQ(ScoreProxy::score, 0);

    // Next: the next level is loaded and the game screen follows.
    played(5, 0.8, 2);
    endLevel();
    runner.advance(5000);
    tapOn(card()->nextBtn);
    runner.advance(300);
    EXPECT_EQ(ProgressProxy::curMicroLevlName, SECOND);
    EXPECT_TRUE(facade->hasMediator(GameScreenMediator::NAME));
    EXPECT_FALSE(scoreScreen());
}

TEST_F(ScoreCard, RemovingTheCardDropsAPressStillPending) {
    played(5, 0.8, 2);
    endLevel();
    runner.advance(5000);
    tapOn(card()->replayBtn);
    MvcHelper::registerMediator("MacrolevelScreenMediator", ScoreScreenMediator::NAME, false);
    runner.advance(300);
    EXPECT_TRUE(facade->hasMediator("MacrolevelScreenMediator"));
    EXPECT_FALSE(facade->hasMediator(GameScreenMediator::NAME));
}

TEST_F(ScoreCard, HostedNextEndsThePlayAtTheHostsLastLevelAndContentShowsNoMenu) {
    int ended = 0;
    AppConstants::stage->addEventListener("onComplete", [&ended](engine::display::Event&) { ++ended; });
    AppConstants::PLATFORM_MODE = PlatformMode::MICRO;
    AppConstants::MICRO_DATA.assign(2, PlatformMicroVO{});
    AppConstants::MICRO_DATA[0].microno = "1";
    AppConstants::MICRO_DATA[1].microno = "2";
    ProgressProxy::curMicroLevlName = "2";  // the host's last level
    played(5, 0.8, 2);
    endLevel();
    runner.advance(5000);
    ASSERT_TRUE(card()->nextBtn->visible());
    tapOn(card()->nextBtn);
    runner.advance(300);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(facade->hasProxy(LevelProxy::NAME));

    // "CONTENT": Next and Replay, no Menu; Next ends the hosted play.
    AppConstants::PLATFORM_MODE = PlatformMode::CONTENT;
    facade->registerProxy(std::make_shared<ProgressProxy>());
    played(5, 0.8, 2);
    endLevel();
    runner.advance(5000);
    EXPECT_FALSE(card()->menuBtn->visible());
    EXPECT_TRUE(card()->replayBtn->visible());
    ASSERT_TRUE(card()->nextBtn->visible());
    tapOn(card()->nextBtn);
    runner.advance(300);
    EXPECT_EQ(ended, 2);
    AppConstants::PLATFORM_MODE.clear();
}

class BonusRound : public LevelEndFixture {
protected:
    std::shared_ptr<GoldenCoinView> makeLayer() {
        auto layer = GoldenCoinView::create();
        layer->addEventListener(std::string(GoldenCoinView::POSITIVE_FEEDBACK), [this](engine::display::Event&) { ++pops; });
        runner.stage()->addChild(layer);
        return layer;
    }
    // A touch that begins on the coin (the stand-in pictures of this fixture are too small to
    // be hit by a tap, so the touch is given to the coin's clip directly).
    void pop(const std::shared_ptr<BubbleView>& bubble) {
        auto box = bubble->getBounds(runner.stage().get());
        engine::display::TouchEvent event({engine::display::Touch(1, "began", box.x + 2, box.y + 2, box.x + 2, box.y + 2, 0,
                                                                  bubble->bubbleClip)});
        bubble->bubbleClip->dispatchEvent(event);
    }
    // A coin stands on a spot: its x, and its y give or take its bob.
    static bool at(const std::shared_ptr<BubbleView>& b, const CustomShape::Point& p) {
        return std::abs(b->x() - starHelper::getXPos(p.x)) < 1e-6 && std::abs(b->y() - starHelper::getYPos(p.y)) <= 40;
    }
    int pops = 0;
};

TEST_F(BonusRound, EightCoinsComeUpOnTheFirstSpotsAndEachPopTakesTheNext) {
    auto layer = makeLayer();
    ASSERT_EQ(layer->positionsVec.size(), 15u);
    runner.advance(250);
    ASSERT_EQ(layer->BubblesArr.size(), 3u);
    pop(layer->BubblesArr[1]);
    EXPECT_EQ(pops, 1);
    ASSERT_EQ(layer->BubblesArr.size(), 3u);
    EXPECT_TRUE(at(layer->BubblesArr.back(), layer->positionsVec[3]));
    runner.advance(600);
    ASSERT_EQ(layer->BubblesArr.size(), 8u);
    EXPECT_TRUE(at(layer->BubblesArr.back(), layer->positionsVec[8]));
    // Seven more pops use spots 10 to 15, then the queue returns to the first spot.
    for (int i = 0; i < 7; ++i) pop(layer->BubblesArr.front());
    EXPECT_EQ(pops, 8);
    EXPECT_TRUE(at(layer->BubblesArr.back(), layer->positionsVec[0]));
    EXPECT_EQ(layer->BubblesArr.size(), 8u);
    // The hit point is the touch's stage point.
    EXPECT_GT(layer->hitPoint.x, 0);
}

TEST_F(BonusRound, NoTapLeavesEightCoinsAndARemovedLayerLeavesNothingRunning) {
    runner.advance(1000);  // what the level left running ends first
    auto before = LiveObjects::now();
    auto layer = makeLayer();
    runner.advance(300);
    pop(layer->BubblesArr.front());  // a burst and its timer are pending
    layer->removeFromParent(true);
    layer.reset();
    runner.advance(1000);
    EXPECT_TRUE(LiveObjects::backTo(before));
    layer = makeLayer();
    runner.advance(1000);
    EXPECT_EQ(layer->BubblesArr.size(), 8u);
    EXPECT_EQ(pops, 1);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(at(layer->BubblesArr[i], layer->positionsVec[i]));
}

TEST_F(BonusRound, TheGameScreensRoundPaysOneCoinPerPop) {
    facade->removeMediator(ScoreScreenMediator::NAME);
    MvcHelper::registerMediator(GameScreenMediator::NAME);
    ScoreProxy::score = 0;
    game()->AddGoldCoinView();
    runner.advance(800);
    auto layer = game()->bonusLayer();
    ASSERT_TRUE(layer);
    pop(layer->BubblesArr.front());
    pop(layer->BubblesArr.front());
    runner.advance(300);
    EXPECT_EQ(ScoreProxy::score, 2);
}

}  // namespace
}  // namespace zumora::testing
