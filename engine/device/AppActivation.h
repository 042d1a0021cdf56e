#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::device {

// The application's activate and deactivate events: the window loop reports focus changes
// here, and the game (play-time tracking, sound, the side game) listens.
class AppActivation {
public:
    using Listener = std::function<void(bool active)>;
    using Token = std::uint64_t;

    // Adds a listener of both events; the token removes it.
    static Token addListener(Listener listener);
    // Removes a listener; safe while the event is being delivered.
    static void removeListener(Token token);
    // The application came to the front; listeners hear it once per change.
    static void activate();
    // The application went to the back.
    static void deactivate();
    // True while the application is in front (it starts so).
    static bool isActive();
    // Forgets listeners and marks the application active (tests).
    static void reset();

private:
    static void change(bool active);
};

}  // namespace engine::device
