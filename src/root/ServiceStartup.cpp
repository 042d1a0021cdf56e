/*
 * Connects the start-up's named steps to the real services by storing a function in each slot of
 * StartupServices, BackendHelper and JSONHelper. Installing starts no service; the work happens
 * when the start-up calls a slot. The functions capture nothing and read the shared statics at
 * call time, so install has to run before the start-up does, as it does in main.
 */
#include "root/ServiceStartup.h"

#include <memory>
#include <string>

#include "model/AppConstants.h"
#include "frame/StartupServices.h"
#include "engine/app/Runtime.h"
#include "engine/device/SessionAnalytics.h"
#include "services/backend/BackendHelper.h"
#include "services/logger/EventLogger.h"
#include "services/push/PushHelper.h"
#include "services/rateus/RatingPrompt.h"
#include "services/requests/DataService.h"
#include "services/requests/JSONHelper.h"
#include "services/requests/RequestQueue.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "view/display/starHelper.h"
#include "view/components/LoadingScreen.h"

namespace zumora {

void ServiceStartup::install(engine::app::Runtime& runtime) {
    // Has to be set before the initBackend step, because BackendHelper::init looks for the
    // application only on its first call.
    BackendHelper::application = runtime.application();
    StartupServices::initBackend = [] { BackendHelper::init(); };
    BackendHelper::postLog = [](const std::string& suffix, const nlohmann::json& record) {
        EventLogger::logEvent(suffix, record);
    };
    // The analytics client takes key and user id together; the device id is only known once the
    // app record is read, so the user id comes with a second start.
    StartupServices::startAnalytics = [] {
        engine::device::SessionAnalytics::current().start(AppKeys::SESSION_ANALYTICS_KEY, "");
    };
    StartupServices::setAnalyticsUser = [](const std::string& userId) {
        engine::device::SessionAnalytics::current().start(AppKeys::SESSION_ANALYTICS_KEY, userId);
    };
    StartupServices::logDeviceEvent = [](const std::string& event) { BackendHelper::logDeviceEvents(event); };
    StartupServices::logScreen = [](const std::string& screen) {
        engine::device::SessionAnalytics::current().screen(screen);
    };
    StartupServices::createQueues = [] {
        // The queue gets its storage names and its full address, server URL plus leaderboard path,
        // when this step runs, not at install.
        AppConstants::leaderBoardQueue = std::make_shared<RequestQueue>(
            std::string(LocalStorage::LEADERBOARD_QUEUE_DATA), std::string(LocalStorage::LEADERBOARD_QUEUE_KEY),
            DataService::SERVER_URL() + std::string(DataService::SET_LEADER_BOARD));
    };
    StartupServices::createRatingPrompt = [] {
        AppConstants::ratingBox = RatingPrompt::create();
        // Without a stage the rating box is still created and kept, but it is not on the display.
        if (AppConstants::stageRef) AppConstants::stageRef->addChild(AppConstants::ratingBox);
    };
    StartupServices::initPush = [] { PushHelper::init(); };
    JSONHelper::overlay = [](bool visible) {
        // Hiding acts only on a loading screen that already exists, so a hide with no show before
        // it creates nothing.
        if (!visible) {
            if (AppConstants::loadingScreen) AppConstants::loadingScreen->stop();
            return;
        }
        auto overlay = LoadingScreen::shared();
        if (starHelper::stageRef) starHelper::stageRef->addChild(overlay);
    };
}

}  // namespace zumora
