#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine::input {

// The thresholds of one swipe recogniser.
struct SwipeSettings {
    // Distance from the touch-down point that counts as a swipe at any speed.
    double minOffset = 150;
    // Average speed since touch-down, in screen pixels per millisecond, that counts as a
    // swipe at any distance beyond the slop.
    double minSpeed = 2;
    // Fingers a swipe takes; only single-finger swipes exist in the game.
    int touchesRequired = 1;
    // A touch down this long without a swipe fails.
    double maxDurationMs = 500;
};

// One recogniser: a small state machine over the touches of the stream. It is possible until
// a finger goes down, tracks that finger, and then either recognises (once per touch) or fails
// (held too long, a second finger, or another recogniser on its target took the swipe). Every
// touch ends back at possible.
class SwipeRecognizer {
public:
    enum class State { Possible, Tracking, Recognized, Failed };
    // Called once on recognition with the movement from the touch-down point.
    using Handler = std::function<void(double offsetX, double offsetY)>;

    // The swipe event names, in the order a swipe reports them.
    static inline constexpr const char* SWIPE_RIGHT = "SWIPE_RIGHT";
    static inline constexpr const char* SWIPE_LEFT = "SWIPE_LEFT";
    static inline constexpr const char* SWIPE_UP = "SWIPE_UP";
    static inline constexpr const char* SWIPE_DOWN = "SWIPE_DOWN";
    // The slop at 252 dots per inch; it scales with the screen's density.
    static inline constexpr double SLOP_PX_AT_252_DPI = 20;

    SwipeRecognizer(SwipeSettings settings, double slopPx, Handler handler);

    // The events a recognised swipe sends: "SWIPE_RIGHT" or "SWIPE_LEFT" by the sign of the
    // horizontal offset (none when 0), then "SWIPE_DOWN" or "SWIPE_UP" by the vertical one.
    static std::vector<std::string> directions(double offsetX, double offsetY);
    // The slop in pixels for a screen density: 20 px per 252 dpi, rounded.
    static double slopFor(double dpi);

    // Feeds one touch; true when this step recognised the swipe.
    bool began(int id, double x, double y, double timeMs);
    bool moved(int id, double x, double y, double timeMs);
    void ended(int id);
    // Another recogniser of the same target took the swipe: an undecided one fails.
    void fail();
    // Runs the handler for the recognised swipe (the arbitration calls it after the others
    // were failed, so a handler may attach or detach recognisers safely).
    void report() const;

    State state() const { return current; }
    const SwipeSettings& settings() const { return config; }
    double slop() const { return slopPx; }

private:
    SwipeSettings config;
    double slopPx;
    Handler handler;
    State current = State::Possible;
    int touchId = -1;
    double startX = 0, startY = 0, startMs = 0;
    double offsetX = 0, offsetY = 0;
};

}  // namespace engine::input
