#pragma once

namespace engine::app {
class Runtime;
}

namespace zumora {

// Gives the run the network and telemetry services the lower layers reach through the
// interfaces they declare: the start-up's steps (the backend helper, listening to the
// runtime's activate and deactivate events, the session analytics, the leaderboard queue, the
// rating prompt, push registration), the services bundle the screens use, the record log and
// the loading overlay of one-shot requests.
class ServiceStartup {
public:
    // Gives every service for the run on this runtime.
    static void install(engine::app::Runtime& runtime);
};

}  // namespace zumora
