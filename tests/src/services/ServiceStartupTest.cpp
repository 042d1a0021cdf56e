/*
 * Runs the service steps that ServiceStartup installs, one at a time through StartupServices, and
 * checks what they leave in RunServices, the user's stored record and the analytics journal. SetUp
 * must install the analytics, the steps and a fresh stage root before a test runs a step, because
 * the steps work through static state. The tests then look at that state and at the fixture's own
 * runtime and analytics objects.
 */
#include <gtest/gtest.h>

#include "model/AppConstants.h"
#include "NetServicesFixture.h"
#include "frame/StartupServices.h"
#include "engine/app/Runtime.h"
#include "engine/device/SessionAnalytics.h"
#include "services/backend/BackendHelper.h"
#include "root/ServiceStartup.h"
#include "services/push/PushHelper.h"
#include "services/rateus/RatingPrompt.h"
#include "services/requests/JSONHelper.h"
#include "services/requests/RequestQueue.h"
#include "model/LocalStorage.h"
#include "services/RunServices.h"

using namespace zumora;

namespace {

// The start-up's service steps as the game installs them.
class ServiceStartupTest : public zumora::testing::NetServicesTest {
protected:
    engine::app::Runtime runtime{1024, 768};
    // Held here as well as handed to SessionAnalytics, so a test can read the journal the steps
    // wrote to.
    std::shared_ptr<engine::device::LocalSessionAnalytics> analytics =
        std::make_shared<engine::device::LocalSessionAnalytics>();
    void SetUp() override {
        NetServicesTest::SetUp();
        engine::device::SessionAnalytics::install(analytics);
        ServiceStartup::install(runtime);
        AppConstants::stageRef = std::make_shared<engine::display::DisplayObjectContainer>();
    }
};

TEST_F(ServiceStartupTest, StepsCreateTheLeaderboardQueueAndTheRatingPromptOnTheRoot) {
    engine::core::Settings::set("game_data_url", "https://data.example/");
    StartupServices::run(&StartupServices::createQueues);
    ASSERT_TRUE(RunServices::current());
    const RunServices& services = *RunServices::current();
    ASSERT_TRUE(services.leaderBoardQueue);
    EXPECT_TRUE(services.leaderBoardQueue->reqReadyTOGO());
    StartupServices::run(&StartupServices::createRatingPrompt);
    // The reference was taken before this step, so the step has to fill in the current RunServices
    // object and not put a new one in its place.
    ASSERT_TRUE(services.ratingBox);
    EXPECT_EQ(services.ratingBox->parent(), AppConstants::stageRef);
}

TEST_F(ServiceStartupTest, BackendListensToTheRuntimesActivationEvents) {
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, "User2", {{"total_time", "0"}});
    AppConstants::curUser = 2;
    StartupServices::run(&StartupServices::initBackend);
    EXPECT_TRUE(BackendHelper::isInitialized());
    clock->advance(60000);
    runtime.setActive(false);
    auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, "User2");
    ASSERT_TRUE(record);
    // 60000 on the clock reads back as "1.00": the total is kept in minutes, as text with two
    // decimals, and is written when the runtime goes inactive.
    EXPECT_EQ((*record)["total_time"], "1.00");
}

TEST_F(ServiceStartupTest, DeviceEventsAndScreensReachTheAnalytics) {
    StartupServices::run(&StartupServices::startAnalytics);
    StartupServices::run(&StartupServices::logDeviceEvent, std::string("AppOpened"));
    StartupServices::run(&StartupServices::setAnalyticsUser, std::string("dev-1"));
    StartupServices::run(&StartupServices::logScreen, std::string("Zephlo"));
    // Setting the user is journalled as a second "start", whose last argument is "set".
    EXPECT_EQ(analytics->journal().operations(), (std::vector<std::string>{"start", "event", "start", "screen"}));
    EXPECT_EQ(analytics->journal().last("start")->args.back(), "set");
}

}  // namespace
