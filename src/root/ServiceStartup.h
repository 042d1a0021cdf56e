#pragma once

namespace engine::app {
class Runtime;
}

namespace zumora {

// Puts the network and telemetry services into the start-up's steps: the backend helper
// (listening to the runtime's activate and deactivate events), the session analytics, the
// leaderboard queue, the rating prompt, push registration and the loading overlay of one-shot
// requests.
class ServiceStartup {
public:
    // Installs every step for the run on this runtime.
    static void install(engine::app::Runtime& runtime);
};

}  // namespace zumora
