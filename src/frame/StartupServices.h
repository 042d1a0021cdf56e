#pragma once
#include <functional>
#include <string>

#include "engine/core/RunState.h"

namespace zumora {

// Where start-up reaches the network and telemetry services (backend helper, session
// analytics, request queues, rating prompt, push registration). Each is installed by the part
// that owns the service; a step with nothing installed is passed over, so the frame starts
// without them (tests and the host harness run with none or with recorders).
struct StartupServices {
    // The backend helper's first init, under the splash.
    static inline std::function<void()> initBackend;
    // Session analytics, started with the edition's key before the app record logs the opening.
    static inline std::function<void()> startAnalytics;
    // The analytics user id (the device id).
    static inline std::function<void(const std::string& userId)> setAnalyticsUser;
    // A device event ("FirstTimeAppOpened", "AppOpened", "Zephlo-Played").
    static inline std::function<void(const std::string& event)> logDeviceEvent;
    // The analytics screen name ("Zephlo" when the side game starts).
    static inline std::function<void(const std::string& screen)> logScreen;
    // The leaderboard queue, once the app record is up to date.
    static inline std::function<void()> createQueues;
    // Standalone only: the rating prompt, kept in ratingBox on the classic root.
    static inline std::function<void()> createRatingPrompt;
    // The end of every start-up: push registration.
    static inline std::function<void()> initPush;

    // Runs the step when it is installed.
    template <typename F, typename... A>
    static void run(const F& step, A&&... args) {
        if (step) step(std::forward<A>(args)...);
    }
    // Uninstalls every step (tests).
    static void reset() {
        initBackend = nullptr;
        startAnalytics = nullptr;
        setAnalyticsUser = nullptr;
        logDeviceEvent = nullptr;
        logScreen = nullptr;
        createQueues = nullptr;
        createRatingPrompt = nullptr;
        initPush = nullptr;
    }
};

// Each start-up installs the steps again.
inline const bool startupServicesRunReset =
    engine::core::RunState::add("StartupServices", engine::core::RunState::Depth::Game,
                                [] { StartupServices::reset(); });

}  // namespace zumora
