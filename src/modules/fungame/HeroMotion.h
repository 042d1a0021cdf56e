#pragma once
#include <string>

namespace zumora::fungame {

// The hero's rules of motion on one logic step, apart from any picture: which velocity the
// hero takes (it moves by it on the next step), which animation shows, and the flags of its
// boost, power-ups and hit. Velocities are design units a second, down is positive.
struct HeroMotion {
    struct Speed {
        double x = 0;
        double y = 0;
    };
    // Before the first swim stroke, and while input is not yet allowed.
    static inline constexpr Speed START{200, 50};
    // Sinking after the first stroke; also the speed a boost ends with.
    static inline constexpr Speed NORMAL{250, 250};
    // Touch or swim key held.
    static inline constexpr Speed SWIM{350, -290};
    static inline constexpr Speed BOOST{2500, 10};
    // How much the horizontal speed drops per step on its way back to the target.
    static inline constexpr double SLOW_DOWN = 5;
    // The hero's y stays in [TOP, BOTTOM] until it is hit.
    static inline constexpr double TOP = 70;
    static inline constexpr double BOTTOM = 740;
    // The camera's horizontal hold point moves between these while the hero swims and sinks.
    static inline constexpr double HOLD_MIN = 0.146;
    static inline constexpr double HOLD_MAX = 0.175;

    // 0 no boost; 2 boosting; 1 the boost has just run out (taken on the next step).
    int boost = 0;
    // The after-glow of a boost, during which the hero is still protected.
    bool boostEnd = false;
    bool shield = false;
    bool magnet = false;
    // Set once by an unprotected contact, never cleared in a run.
    bool hit = false;
    // Set when the countdown (and tutorial) are over; until then no input counts.
    bool enableGravity = false;
    // The level's switch for the bubble burst.
    bool enableBubbles = false;
    // Until the first step in which the hero swims up.
    bool firstTime = true;
    // The hero swam up on the previous step.
    bool isTouched = false;

    // What one step decided.
    struct Step {
        Speed velocity;
        // Swimming or sinking under the player's control (not hit, not in a boost step): the
        // camera's hold point and the swim sound follow.
        bool steering = false;
        // Swimming up this step (input allowed and pressed).
        bool swimming = false;
        // It stopped swimming up this step, after having swum up.
        bool stoppedSwimming = false;
        // The boost ran out this step: the after-glow has begun.
        bool boostRanOut = false;
    };
    // One step with the current horizontal speed and whether the screen is touched or the
    // swim key held.
    Step steer(double currentVx, bool pressed);

    // The animation for this step ("fly", "thunder1", "thunder2", "ms", "shield", "magnet",
    // "hit", "idle").
    std::string animation(bool swimming) const;
    // True while an enemy touched is knocked away instead of ending the run.
    bool isProtected() const { return boost != 0 || shield || boostEnd; }
    // The camera's horizontal hold point after this step: it grows by 0.002 up to 0.175 while
    // swimming up and shrinks by 0.001 down to 0.146 otherwise.
    static double holdPoint(double current, bool swimming);
};

}  // namespace zumora::fungame
