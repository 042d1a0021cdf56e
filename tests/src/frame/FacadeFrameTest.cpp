/*
 * Drives the application facade with test screens to check startup, notification delivery and
 * screen switches together. Startup decides from the platform mode which models and which first
 * screen get registered; notifications then reach the screens before sendNotification() returns.
 * Switches go through MvcHelper, which either acts at once or fades in a shared picture, swaps the
 * screens under it and leaves the fade out to a later call. The tests move the fades on with
 * frames(), so no real time is waited for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "engine/core/Trace.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "view/display/starHelper.h"
#include "view/components/TransitionScreenView.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "support/FrameTestScreens.h"

using zumora::AppConstants;
using zumora::ApplicationFacade;
using zumora::MvcHelper;
using zumora::ScreenRegistry;
using zumora::testing::FrameScreens;
using zumora::testing::TestScreen;

namespace {

class FacadeFrame : public ::testing::Test {
protected:
    // Every test gets a facade of its own, so a proxy or screen left by an earlier test cannot
    // satisfy a check. The stage set here is the one on which the transition picture appears.
    void SetUp() override {
        facade = ApplicationFacade::createInstance();
        FrameScreens::install();
        zumora::starHelper::stageRef = stage;
    }
    // Advances the tween clock by n frames of 60 Hz.
    void frames(int n) {
        // Many small steps instead of one jump, so a test can stop in the middle of a fade: 6
        // frames are 0.1 s and 30 are 0.5 s.
        for (int i = 0; i < n; ++i) engine::anim::Juggler::main().advanceTime(1.0 / 60);
    }
    std::shared_ptr<engine::display::Stage> stage = std::make_shared<engine::display::Stage>(1024, 768);
    std::shared_ptr<ApplicationFacade> facade;
};

TEST_F(FacadeFrame, StandaloneStartupRegistersTheScoreModelAndTheHomeScreen) {
    facade->startup(std::string("root"));
    EXPECT_TRUE(facade->hasProxy(zumora::ScoreProxy::NAME));
    EXPECT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_FALSE(facade->hasMediator("MicrolevelScreenMediator"));
}

TEST_F(FacadeFrame, HostedStartupRegistersTheProgressStoreAndTheLevelList) {
    for (const char* mode : {"MICRO", "PARENT", "CONTENT"}) {
        // A new facade for each mode; otherwise the registrations of "MICRO" would make the checks
        // for the next two pass.
        facade = ApplicationFacade::createInstance();
        AppConstants::PLATFORM_MODE = mode;
        facade->startup({});
        EXPECT_TRUE(facade->hasProxy(zumora::ScoreProxy::NAME)) << mode;
        EXPECT_TRUE(facade->hasProxy(zumora::ProgressProxy::NAME)) << mode;
        EXPECT_TRUE(facade->hasMediator("MicrolevelScreenMediator")) << mode;
        EXPECT_FALSE(facade->hasMediator("SplashScreenMediator")) << mode;
    }
}

TEST_F(FacadeFrame, UnknownHostedModeStartsAsOnItsOwn) {
    // Not one of the three hosted modes of the test above, so startup takes the standalone path:
    // the home screen and no progress store.
    AppConstants::PLATFORM_MODE = "MACRO";
    facade->startup({});
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
}

// The answer carries the running total, not the amount added: 30, then 30 + 12 = 42, and 1 after
// the reset. No frames are run, so a delayed answer would fail the test.
TEST_F(FacadeFrame, IncScoreAnswersWithSetScoreBeforeItReturns) {
    facade->startup({});
    auto listener = std::make_shared<TestScreen>("ScoreWatcher", std::vector<std::string>{"set_score"});
    facade->registerMediator(listener);
    facade->sendNotification("inc_score", 30.0);
    ASSERT_EQ(listener->received.size(), 1u);
    EXPECT_EQ(listener->received[0].bodyNumber(), 30);
    facade->sendNotification("inc_score", 12.0);
    EXPECT_EQ(listener->received.back().bodyNumber(), 42);
    facade->sendNotification("reset_score");
    facade->sendNotification("inc_score", 1.0);
    // back() rather than a count, so the test leaves open whether the reset itself also sends
    // "set_score".
    EXPECT_EQ(listener->received.back().bodyNumber(), 1);
}

// A model notification sent before its model was registered once dereferenced nothing.
TEST_F(FacadeFrame, RegressionModelNotificationWithoutItsProxyIsLoggedAndSkipped) {
    // startup() is deliberately not called, so none of the models that these notifications need is
    // registered.
    auto listener = std::make_shared<TestScreen>("ScoreWatcher", std::vector<std::string>{"set_score"});
    facade->registerMediator(listener);
    for (const char* name : {"inc_score", "reset_score", "reset_level", "get_macro_levels", "get_micro_levels",
                             "loadUserProgress"}) {
        engine::core::TraceCapture trace;
        facade->sendNotification(name, 5.0);
        EXPECT_TRUE(trace.contains("no ")) << name;
    }
    // A skipped "inc_score" must not answer with a made-up total either.
    EXPECT_TRUE(listener->received.empty());
}

// The home screen removes itself on "user_progress_loaded" and registers the domain map,
// which must not hear that same notification (it would restart itself).
TEST_F(FacadeFrame, HomeScreenHandOverToTheDomainMapIsNotHeardByTheNewScreen) {
    auto home = std::make_shared<TestScreen>("SplashScreenMediator", std::vector<std::string>{"user_progress_loaded"});
    // A raw pointer, because a facade that holds the screen and a callback that held the facade
    // would keep each other alive.
    auto* facadePtr = facade.get();
    home->onNotification = [facadePtr](const engine::mvc::Notification&) {
        facadePtr->removeMediator("SplashScreenMediator");
        facadePtr->registerMediator(ScreenRegistry::createScreen("MacrolevelScreenMediator"));
    };
    facade->registerMediator(home);
    facade->sendNotification("user_progress_loaded");
    auto map = facade->retrieveMediator<TestScreen>("MacrolevelScreenMediator");
    ASSERT_TRUE(map);
    // The screen is removed while its own callback runs; the local pointer keeps it alive through
    // that and for this check.
    EXPECT_EQ(home->received.size(), 1u);
    EXPECT_TRUE(map->received.empty());
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
}

// Kept as the game's screens expect: a listener that removes itself makes the next one miss
// the delivery.
TEST_F(FacadeFrame, ListenerRemovingItselfMakesTheNextMissTheDelivery) {
    // Registration order matters. When First leaves position 0, Second moves into it while
    // delivery goes on to position 1, now Third, so the counts are 1, 0 and 1. Delivering from a
    // copy of the list would change this.
    auto first = std::make_shared<TestScreen>("First", std::vector<std::string>{"pause_game"});
    auto second = std::make_shared<TestScreen>("Second", std::vector<std::string>{"pause_game"});
    auto third = std::make_shared<TestScreen>("Third", std::vector<std::string>{"pause_game"});
    auto* facadePtr = facade.get();
    first->onNotification = [facadePtr](const engine::mvc::Notification&) { facadePtr->removeMediator("First"); };
    facade->registerMediator(first);
    facade->registerMediator(second);
    facade->registerMediator(third);
    facade->sendNotification("pause_game");
    EXPECT_EQ(first->received.size(), 1u);
    EXPECT_TRUE(second->received.empty());
    EXPECT_EQ(third->received.size(), 1u);
}

TEST_F(FacadeFrame, SwitchWithoutTransitionRestartsAScreenAtOnce) {
    // Without a previous name the switch happens at once, so the screen can be fetched on the next
    // line.
    MvcHelper::registerMediator("GameScreenMediator");
    auto first = facade->retrieveMediator<TestScreen>("GameScreenMediator");
    ASSERT_TRUE(first);
    // The old and the new name are the same, so the old screen has to go before the new one is
    // registered. Holding the first pointer also keeps its address from being reused, which makes
    // the comparison below meaningful.
    MvcHelper::registerMediator("GameScreenMediator", "GameScreenMediator", false);
    auto second = facade->retrieveMediator<TestScreen>("GameScreenMediator");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->removed);
    EXPECT_EQ(AppConstants::prevMediator, "GameScreenMediator");
}

TEST_F(FacadeFrame, SwitchWithoutPreviousNameNeverFades) {
    // The transition is asked for, yet with no screen to leave it is not used: the new screen
    // stands before any frame has run.
    MvcHelper::registerMediator("SplashScreenMediator", "", true);
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
}

// A switch to a name that no screen class has used to be a crash; now it is logged, and
// debug builds stop there unless told otherwise.
TEST_F(FacadeFrame, RegressionSwitchToAnUnknownScreenIsLogged) {
    // This flag is static and would stop a debug build at the switch below. It is set back at the
    // end, and the checks between are EXPECTs, so a failed one still reaches that line.
    MvcHelper::stopOnUnknownScreen = false;
    MvcHelper::registerMediator("SplashScreenMediator");
    engine::core::TraceCapture trace;
    MvcHelper::registerMediator("NoSuchScreenMediator", "SplashScreenMediator", false);
    EXPECT_TRUE(trace.contains("fizzwick.view.mediators.NoSuchScreenMediator"));
    // The previous screen is removed even though the new one cannot be made, which leaves neither
    // standing.
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    MvcHelper::stopOnUnknownScreen = true;
}

TEST_F(FacadeFrame, RemoveMediatorOfAnUnknownNameDoesNothing) {
    MvcHelper::removeMediator("NothingHere");
    EXPECT_FALSE(facade->hasMediator("NothingHere"));
}

// Two switches within the fade: the latest names win; its screen stands and the earlier
// previous screen is gone.
TEST_F(FacadeFrame, TwoSwitchesWithinTheFadeEndOnTheLatestScreen) {
    MvcHelper::registerMediator("SplashScreenMediator");
    MvcHelper::registerMediator("MacrolevelScreenMediator", "SplashScreenMediator");
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));  // still standing under the fade
    // 0.1 s in, the first fade is still running, so the second switch meets one that is pending.
    // It names the same previous screen because that one has not been removed yet.
    frames(6);
    MvcHelper::registerMediator("ReportScreenMediator", "SplashScreenMediator");
    // About 0.67 s, enough for the fade to end and the switch to take place.
    frames(40);
    EXPECT_TRUE(facade->hasMediator("ReportScreenMediator"));
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
    auto picture = zumora::TransitionScreenView::picture();
    ASSERT_TRUE(picture);
    // The picture stays opaque, since nothing in this test calls dwnAnim() to fade it out.
    EXPECT_DOUBLE_EQ(picture->alpha(), 1);
}

TEST_F(FacadeFrame, FadeInThenTheSwitchAndTheNewScreenFadesThePictureOut) {
    MvcHelper::registerMediator("SplashScreenMediator");
    MvcHelper::registerMediator("MacrolevelScreenMediator", "SplashScreenMediator");
    auto picture = zumora::TransitionScreenView::picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->parent(), stage);
    // The fade must still be running at 0.15 s and be over by 0.35 s, after the 12 frames further
    // down; a changed fade time has to stay between the two.
    frames(9);  // 0.15 s
    EXPECT_GT(picture->alpha(), 0);
    EXPECT_LT(picture->alpha(), 1);
    EXPECT_FALSE(facade->hasMediator("MacrolevelScreenMediator"));
    frames(12);
    EXPECT_TRUE(facade->hasMediator("MacrolevelScreenMediator"));
    // Called by hand in place of the new screen, since the switch itself does not start the fade
    // out.
    zumora::TransitionScreenView::dwnAnim();
    frames(20);
    // When the fade out ends, the picture is taken off the stage.
    EXPECT_EQ(picture->parent(), nullptr);
}

TEST_F(FacadeFrame, FadeOutBeforeAnyFadeInDoesNothing) {
    zumora::TransitionScreenView::dwnAnim();
    // The picture is first made by a fade in, so a fade out alone must neither create it nor add
    // anything to the stage.
    EXPECT_EQ(zumora::TransitionScreenView::picture(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
}

// The picture is shared for the run; a stage clear used to leave the switch drawing a
// disposed object.
TEST_F(FacadeFrame, RegressionTransitionPictureSurvivesAStageClear) {
    MvcHelper::registerMediator("SplashScreenMediator");
    MvcHelper::registerMediator("MacrolevelScreenMediator", "SplashScreenMediator");
    // Half a second completes the switch, but the picture still stands on the stage, so the clear
    // that follows disposes it too.
    frames(30);
    zumora::starHelper::removeAll();
    EXPECT_EQ(stage->numChildren(), 0);
    MvcHelper::registerMediator("SplashScreenMediator", "MacrolevelScreenMediator");
    auto picture = zumora::TransitionScreenView::picture();
    ASSERT_TRUE(picture);
    // Checked before any frame runs: the new switch must already have a usable picture on the
    // stage when its fade begins.
    EXPECT_FALSE(picture->isDisposed());
    EXPECT_EQ(picture->parent(), stage);
    frames(30);
    // The fade has to finish as well, since the screen is registered only at its end.
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
}

}  // namespace
