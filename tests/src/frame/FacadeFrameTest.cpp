#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppConstants.h"
#include "ApplicationFacade.h"
#include "engine/core/Trace.h"
#include "helper/ScreenRegistry.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "support/FrameTestScreens.h"

using zumora::AppConstants;
using zumora::ApplicationFacade;
using zumora::ScreenRegistry;
using zumora::testing::FrameScreens;
using zumora::testing::TestScreen;

namespace {

class FacadeFrame : public ::testing::Test {
protected:
    void SetUp() override {
        facade = ApplicationFacade::createInstance();
        FrameScreens::install();
    }
    void TearDown() override {
        FrameScreens::reset();
        engine::mvc::Facade::install(nullptr);
        AppConstants::PLATFORM_MODE.clear();
        AppConstants::prevMediator.clear();
    }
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
    AppConstants::PLATFORM_MODE = "MACRO";
    facade->startup({});
    EXPECT_TRUE(facade->hasMediator("SplashScreenMediator"));
    EXPECT_FALSE(facade->hasProxy(zumora::ProgressProxy::NAME));
}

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
    EXPECT_EQ(listener->received.back().bodyNumber(), 1);
}

// A model notification sent before its model was registered once dereferenced nothing.
TEST_F(FacadeFrame, RegressionModelNotificationWithoutItsProxyIsLoggedAndSkipped) {
    auto listener = std::make_shared<TestScreen>("ScoreWatcher", std::vector<std::string>{"set_score"});
    facade->registerMediator(listener);
    for (const char* name : {"inc_score", "reset_score", "reset_level", "get_macro_levels", "get_micro_levels",
                             "loadUserProgress"}) {
        engine::core::TraceCapture trace;
        facade->sendNotification(name, 5.0);
        EXPECT_TRUE(trace.contains("no ")) << name;
    }
    EXPECT_TRUE(listener->received.empty());
}

// The home screen removes itself on "user_progress_loaded" and registers the domain map,
// which must not hear that same notification (it would restart itself).
TEST_F(FacadeFrame, HomeScreenHandOverToTheDomainMapIsNotHeardByTheNewScreen) {
    auto home = std::make_shared<TestScreen>("SplashScreenMediator", std::vector<std::string>{"user_progress_loaded"});
    auto* facadePtr = facade.get();
    home->onNotification = [facadePtr](const engine::mvc::Notification&) {
        facadePtr->removeMediator("SplashScreenMediator");
        facadePtr->registerMediator(ScreenRegistry::createScreen("MacrolevelScreenMediator"));
    };
    facade->registerMediator(home);
    facade->sendNotification("user_progress_loaded");
    auto map = facade->retrieveMediator<TestScreen>("MacrolevelScreenMediator");
    ASSERT_TRUE(map);
    EXPECT_EQ(home->received.size(), 1u);
    EXPECT_TRUE(map->received.empty());
    EXPECT_FALSE(facade->hasMediator("SplashScreenMediator"));
}

// Kept as the game's screens expect: a listener that removes itself makes the next one miss
// the delivery.
TEST_F(FacadeFrame, ListenerRemovingItselfMakesTheNextMissTheDelivery) {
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

}  // namespace
