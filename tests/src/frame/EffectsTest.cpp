#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/DisplayBootstrap.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/ScreenRegistry.h"
#include "view/display/starHelper.h"
#include "support/FrameTestScreens.h"
#include "view/components/BlackBG.h"
#include "view/components/LoadingScreen.h"
#include "view/components/Overlays.h"

using zumora::AppConstants;
namespace FWHelper = zumora::FWHelper;
using zumora::starHelper;

namespace {

// The GPU and classic stages on a manual clock; no asset is loaded, so every picture is the
// transparent stand-in of a missing texture.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        starHelper::stageRef = gpu;
        AppConstants::stage = classic;
        AppConstants::stageRef = classicRoot;
        classic->addChild(classicRoot);
        AppConstants::aspectRatio = "4X3";
        AppConstants::DEVICE_WIDTH = 1024;
        AppConstants::DEVICE_HEIGHT = 768;
        facade = zumora::ApplicationFacade::createInstance();
        zumora::testing::FrameScreens::install();
    }
    // Effects still pending at the end play out before the run's reset drops what is left.
    void TearDown() override { run(1000); }
    void run(double ms) {
        double end = clock->nowMs() + ms;
        while (clock->nowMs() < end) {
            clock->advance(1000.0 / 60);
            engine::anim::TimerQueue::main()->update();
            engine::anim::Juggler::main().advanceTime(1.0 / 60);
        }
    }
    std::shared_ptr<engine::display::Quad> bubbleAt(double x, double y) {
        auto q = std::make_shared<engine::display::Quad>(40, 40);
        q->setX(x);
        q->setY(y);
        gpu->addChild(q);
        return q;
    }

    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped{clock};
    std::shared_ptr<engine::display::Stage> gpu = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<engine::display::Stage> classic = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<engine::display::DisplayObjectContainer> classicRoot =
        std::make_shared<engine::display::DisplayObjectContainer>();
    std::shared_ptr<zumora::ApplicationFacade> facade;
    // The scope of the screen that plays the effects.
    engine::anim::Scope scope;
};

TEST_F(Effects, PopBurstReplacesTheObjectAndRunsTheCallback200msLater) {
    auto bubble = bubbleAt(300, 200);
    int calls = 0;
    FWHelper::addPopAnim(bubble, {scope, [&] { ++calls; }}, 10, 5);
    EXPECT_TRUE(bubble->isDisposed());
    ASSERT_EQ(gpu->numChildren(), 1);
    EXPECT_DOUBLE_EQ(gpu->getChildAt(0)->x(), 310);
    run(150);
    EXPECT_EQ(calls, 0);
    run(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gpu->numChildren(), 0);
}

// Two pops within 200 ms once lost the first callback, ran the second twice and disposed the
// second burst twice.
TEST_F(Effects, RegressionOverlappingPopsRunTheLatestCallbackOnce) {
    std::vector<std::string> calls;
    FWHelper::addPopAnim(bubbleAt(100, 100), {scope, [&] { calls.push_back("first"); }});
    run(100);
    FWHelper::addPopAnim(bubbleAt(500, 100), {scope, [&] { calls.push_back("second"); }});
    EXPECT_EQ(gpu->numChildren(), 1);  // the newer burst replaced the older one
    run(150);
    EXPECT_TRUE(calls.empty());  // the first pop's timer was cancelled with its callback
    run(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(gpu->numChildren(), 0);
    run(500);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Effects, PopWithoutAnObjectOnlyKeepsTheCallbackForTheRunningPop) {
    std::vector<std::string> calls;
    FWHelper::addPopAnim(bubbleAt(100, 100), {scope, [&] { calls.push_back("first"); }});
    FWHelper::addPopAnim(nullptr, {scope, [&] { calls.push_back("kept"); }});
    run(250);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(Effects, CoinFliesToTheCounterInDistanceOver2100PerSecond) {
    int arrivals = 0;
    FWHelper::addCoinAnimtion(512, 400, std::nullopt, {scope, [&] { ++arrivals; }});
    ASSERT_EQ(gpu->numChildren(), 1);
    EXPECT_DOUBLE_EQ(gpu->getChildAt(0)->y(), 350);
    run(200);
    EXPECT_EQ(arrivals, 0);
    run(60);  // about 0.23 s for the 486 units to (860, 60)
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(gpu->numChildren(), 0);
}

TEST_F(Effects, RedTintTwiceStaysOnTopAndGoes300msAfterTheFirst) {
    FWHelper::addRedTint();
    run(200);
    gpu->addChild(std::make_shared<engine::display::Quad>(10, 10));
    FWHelper::addRedTint();
    EXPECT_EQ(gpu->getChildAt(-1), FWHelper::redTint);
    run(120);
    EXPECT_EQ(FWHelper::redTint->parent(), nullptr);
}

TEST_F(Effects, TheBackdropStandsInTheOverlayShownLast) {
    auto first = std::make_shared<engine::display::DisplayObjectContainer>();
    first->addChild(zumora::BlackBG::shared());
    auto overlay = zumora::LoadingScreen::shared();
    EXPECT_EQ(zumora::Overlays::shared().blackBG->parent(), overlay);
    EXPECT_EQ(first->numChildren(), 0);
    overlay->stop();
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_FALSE(overlay->running());
    auto again = zumora::LoadingScreen::shared();
    EXPECT_EQ(again, overlay);
    EXPECT_EQ(again->numChildren(), 2);  // backdrop and text, the caller adds it to the stage
    EXPECT_EQ(again->parent(), nullptr);
    run(650);
    EXPECT_EQ(again->numChildren(), 4);  // two bubbles rising, the text on top
}

// A stage clear disposes whatever stands there; the shared backdrop is made again instead of
// being shown disposed.
TEST_F(Effects, RegressionSharedBackdropIsRebuiltAfterAStageClear) {
    gpu->addChild(zumora::BlackBG::shared());
    auto old = zumora::Overlays::shared().blackBG;
    starHelper::removeAll();
    EXPECT_TRUE(old->isDisposed());
    auto fresh = zumora::BlackBG::shared();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->numChildren(), 1);
}

// A name the catalogue lacks once crashed the first view that used it.
TEST_F(Effects, RegressionMissingTextureIsATransparentStandInLoggedOnce) {
    engine::core::TraceCapture trace;
    auto a = starHelper::getImage("noSuchPicture0000", "SplashScreenAssets");
    auto b = starHelper::getImage("noSuchPicture0000", "SplashScreenAssets");
    auto clip = starHelper::getAnimation("noSuchClip", "preLoad4");
    EXPECT_EQ(a->width(), 1);
    EXPECT_EQ(clip->numFrames(), 1);
    std::string text = trace.text();
    EXPECT_EQ(text.find("noSuchPicture0000"), text.rfind("noSuchPicture0000"));
    EXPECT_TRUE(trace.contains("noSuchClip"));
    starHelper::remove(clip);
}

TEST_F(Effects, FactoryTextFieldsAndPivots) {
    AppConstants::aspectRatio = "4X3HD";
    AppConstants::DEVICE_WIDTH = 2048;
    AppConstants::DEVICE_HEIGHT = 1536;
    auto field = starHelper::getTextField(200, 55, "Loading", 30);
    EXPECT_EQ(field->boxWidth(), 400);
    EXPECT_EQ(field->boxHeight(), 110);
    EXPECT_EQ(field->fontSize(), 60);
    EXPECT_EQ(field->pivotX(), 200);
    EXPECT_EQ(field->pivotY(), 55);
    EXPECT_EQ(field->color(), 0xFFFFFFu);
    auto box = std::make_shared<engine::display::Quad>(80, 40);
    starHelper::setPivot(box, 0, 40);
    EXPECT_EQ(box->pivotX(), 0);
    EXPECT_EQ(box->pivotY(), 40);
    starHelper::setPivot(box, 12);
    EXPECT_EQ(box->pivotX(), 40);
    EXPECT_EQ(box->pivotY(), 20);
    starHelper::remove(nullptr);
    starHelper::remove(box);  // no parent: disposed all the same
    EXPECT_TRUE(box->isDisposed());
}

TEST_F(Effects, ExitPlatformRemovesTheScreensAndEmptiesBothDisplays) {
    facade->registerMediator(zumora::ScreenRegistry::createScreen("SplashScreenMediator"));
    gpu->addChild(std::make_shared<engine::display::Quad>(5, 5));
    classicRoot->addChild(std::make_shared<engine::display::Quad>(5, 5));
    FWHelper::ExitPlatform();
    FWHelper::ExitPlatform();
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_EQ(gpu->numChildren(), 0);
    EXPECT_EQ(classicRoot->numChildren(), 0);
}

// Both exits remove every screen the registry knows (the report card and parents' area too,
// which a list of names of its own once left behind after hosted play).
TEST_F(Effects, BothExitsRemoveEveryRegisteredScreen) {
    struct Exit {
        const char* name;
        void (*run)();
    };
    const std::vector<std::string> screens = zumora::ScreenRegistry::screenNames();
    ASSERT_GE(screens.size(), 9u);
    for (Exit exit : {Exit{"ExitPlatform", FWHelper::ExitPlatform}, Exit{"ExitGame", FWHelper::ExitGame}}) {
        SCOPED_TRACE(exit.name);
        for (const std::string& screen : screens) facade->registerMediator(zumora::ScreenRegistry::createScreen(screen));
        exit.run();
        for (const std::string& screen : screens) EXPECT_FALSE(facade->hasMediator(screen)) << screen;
    }
}

// The guest used to strip every listener of the host's display when it handed back control.
TEST_F(Effects, RegressionExitGameKeepsTheHostsOwnListeners) {
    zumora::DisplayBootstrap::hostDisplay = gpu;
    int hostHeard = 0, guestHeard = 0, completes = 0;
    gpu->addEventListener("resize", [&](engine::display::Event&) { ++hostHeard; });
    zumora::DisplayBootstrap::addHostListener("resize", [&](engine::display::Event&) { ++guestHeard; });
    classic->addEventListener("onComplete", [&](engine::display::Event&) { ++completes; });
    FWHelper::ExitGame();
    gpu->dispatchEventWith("resize");
    EXPECT_EQ(hostHeard, 1);
    EXPECT_EQ(guestHeard, 0);
    EXPECT_EQ(completes, 1);
}

}  // namespace
