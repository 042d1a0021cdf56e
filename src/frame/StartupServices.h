#pragma once
#include <string>
#include <utility>

#include "engine/core/Given.h"

namespace zumora {

// Where start-up and the screens reach the network and telemetry services (backend helper,
// session analytics, request queues, rating prompt, push registration). Root gives the
// implementation when it starts the services; a step it does not provide does nothing, and
// with none given every step is passed over, so the frame starts without them (tests and the
// host harness run with none or with recorders).
class StartupServices : public engine::core::Given<StartupServices> {
public:
    virtual ~StartupServices() = default;

    // The backend helper's first init, under the splash.
    virtual void initBackend() {}
    // Session analytics, started with the edition's key before the app record logs the opening.
    virtual void startAnalytics() {}
    // The analytics user id (the device id).
    virtual void setAnalyticsUser(const std::string& userId) { (void)userId; }
    // A device event ("FirstTimeAppOpened", "AppOpened", "Zephlo-Played").
    virtual void logDeviceEvent(const std::string& event) { (void)event; }
    // The analytics screen name ("Zephlo" when the side game starts).
    virtual void logScreen(const std::string& screen) { (void)screen; }
    // The leaderboard queue, once the app record is up to date.
    virtual void createQueues() {}
    // Standalone only: the rating prompt, kept in the services' ratingBox on the classic root.
    virtual void createRatingPrompt() {}
    // The end of every start-up: push registration.
    virtual void initPush() {}

    // Runs the step on the run's services, when they were given:
    //   StartupServices::run(&StartupServices::logScreen, "Topic Screen");
    template <typename... P, typename... A>
    static void run(void (StartupServices::*step)(P...), A&&... args) {
        if (StartupServices* services = current()) (services->*step)(std::forward<A>(args)...);
    }
};

}  // namespace zumora
