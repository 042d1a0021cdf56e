#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/RunState.h"
#include "engine/mvc/Mediator.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "model/SessionConstants.h"

using zumora::AppConstants;

// The effects tests left the device width of their stage and the level tests their level and
// player behind; a test run after them in the same process started from those.
TEST(RunStateTest, RegressionWhatOneTestSetIsGoneForTheNext) {
    AppConstants::DEVICE_WIDTH = 1024;
    AppConstants::aspectRatio = "4X3";
    AppConstants::curUser = 2;
    zumora::LevelProxy::SEQUENCE = "simple";
    zumora::SessionConstants::SID = "170000000000012345";
    zumora::ScreenRegistry::addScreenClass("GameScreenMediator",
                                           [] { return std::make_shared<engine::mvc::Mediator>("GameScreenMediator"); });
    engine::core::RunState::reset();
    EXPECT_TRUE(std::isnan(AppConstants::DEVICE_WIDTH));
    EXPECT_EQ(AppConstants::aspectRatio, "");
    EXPECT_EQ(AppConstants::curUser, -1);
    EXPECT_EQ(zumora::LevelProxy::SEQUENCE, "");
    EXPECT_EQ(zumora::SessionConstants::SID, "");
    EXPECT_TRUE(zumora::ScreenRegistry::screenNames().empty());
}
