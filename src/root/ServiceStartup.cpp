#include "root/ServiceStartup.h"

#include <memory>
#include <string>

#include "model/AppConstants.h"
#include "frame/StartupServices.h"
#include "engine/app/Runtime.h"
#include "engine/device/SessionAnalytics.h"
#include "services/RunServices.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/RecordLog.h"
#include "services/logger/EventLogger.h"
#include "services/push/PushHelper.h"
#include "services/rateus/RatingPrompt.h"
#include "services/requests/DataService.h"
#include "services/requests/RequestOverlay.h"
#include "services/requests/RequestQueue.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "view/display/starHelper.h"
#include "view/components/LoadingScreen.h"
#include "view/components/Overlays.h"

namespace zumora {

namespace {

// The start-up's steps on the services of this build.
class Steps : public StartupServices {
public:
    void initBackend() override { BackendHelper::init(); }
    // The analytics client takes key and user id together; the device id is only known once
    // the app record is read, so the user id comes with a second start.
    void startAnalytics() override { engine::device::SessionAnalytics::current().start(AppKeys::SESSION_ANALYTICS_KEY, ""); }
    void setAnalyticsUser(const std::string& userId) override {
        engine::device::SessionAnalytics::current().start(AppKeys::SESSION_ANALYTICS_KEY, userId);
    }
    void logDeviceEvent(const std::string& event) override { BackendHelper::logDeviceEvents(event); }
    void logScreen(const std::string& screen) override { engine::device::SessionAnalytics::current().screen(screen); }
    void createQueues() override {
        if (RunServices* services = RunServices::current())
            services->leaderBoardQueue = std::make_shared<RequestQueue>(
                std::string(LocalStorage::LEADERBOARD_QUEUE_DATA), std::string(LocalStorage::LEADERBOARD_QUEUE_KEY),
                DataService::SERVER_URL() + std::string(DataService::SET_LEADER_BOARD));
    }
    void createRatingPrompt() override {
        RunServices* services = RunServices::current();
        if (!services) return;
        services->ratingBox = RatingPrompt::create();
        if (AppConstants::stageRef) AppConstants::stageRef->addChild(services->ratingBox);
    }
    void initPush() override { PushHelper::init(); }
};

// The records the backend helper and the screens log go to the event logger.
class ToEventLogger : public RecordLog {
public:
    void post(const std::string& suffix, const nlohmann::json& record) override { EventLogger::logEvent(suffix, record); }
};

// Requests made with the loader flag show the shared loading overlay on the GPU stage.
class LoadingOverlay : public RequestOverlay {
public:
    void show(bool visible) override {
        if (!visible) {
            if (Overlays::shared().loadingScreen) Overlays::shared().loadingScreen->stop();
            return;
        }
        auto overlay = LoadingScreen::shared();
        if (starHelper::stageRef) starHelper::stageRef->addChild(overlay);
    }
};

}  // namespace

void ServiceStartup::install(engine::app::Runtime& runtime) {
    BackendHelper::application = runtime.application();
    RunServices::give(std::make_shared<RunServices>());
    StartupServices::give(std::make_shared<Steps>());
    RecordLog::give(std::make_shared<ToEventLogger>());
    RequestOverlay::give(std::make_shared<LoadingOverlay>());
}

}  // namespace zumora
