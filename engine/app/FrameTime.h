#pragma once
#include <memory>

#include "engine/core/Clock.h"

namespace engine::app {

// The game time of the desktop's frames: the wall time between two frames, but never more
// than MAX_STEP_MS for one frame. A window being dragged or a machine woken from sleep gets
// one ordinary step instead of a jump of seconds, so tweens, timers and the answer time go on
// where they stopped. Dates and stamps (epochMs) stay on the wall clock.
class FrameClock final : public core::Clock {
public:
    // The longest step of one frame: below 10 frames a second the game slows down.
    static inline constexpr double MAX_STEP_MS = 100;

    // wall is read for the time between frames and for dates (the real clock on the desktop).
    explicit FrameClock(std::shared_ptr<core::Clock> wall);

    double nowMs() const override { return gameMs; }
    double epochMs() const override { return wall->epochMs(); }

    // Starts a frame: takes the wall time since the previous frame, held to 0..MAX_STEP_MS
    // beyond the time the loop meant to sleep (sleptMs), into the game time and returns that step.
    double tick(double sleptMs = 0);

private:
    std::shared_ptr<core::Clock> wall;
    double lastWallMs;
    double gameMs = 0;
};

// Fixed logic steps, 60 a second by default, from frames of any length: the frame time is
// gathered, and each whole step in it is one logic step; the rest waits for the next frame.
class FixedStep {
public:
    static inline constexpr double STEP_MS = 1000.0 / 60;
    // The most steps one frame runs; time beyond them is dropped, so a slow step can never
    // make the next frame run ever more steps.
    static inline constexpr int MAX_STEPS = 10;

    explicit FixedStep(double stepMs = STEP_MS, int maxSteps = MAX_STEPS);

    // Adds a frame of frameMs (nothing for a negative time) and returns the number of logic
    // steps due now.
    int advance(double frameMs);
    // How far the gathered time is into the next step, from 0 to below 1: where to draw
    // between the last two logic states.
    double alpha() const { return gatheredMs / stepMs; }

private:
    double stepMs;
    int maxSteps;
    double gatheredMs = 0;
};

}  // namespace engine::app
