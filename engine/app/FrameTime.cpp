/*
 * Measures game time from wall time and cuts it into fixed logic steps, each with its own limit on
 * long frames.
 */
#include "engine/app/FrameTime.h"

#include <algorithm>
#include <cmath>

namespace engine::app {

FrameClock::FrameClock(std::shared_ptr<core::Clock> wallClock)
    : wall(std::move(wallClock)), lastWallMs(wall->nowMs()) {}

double FrameClock::tick(double sleptMs) {
    double wallNow = wall->nowMs();
    // With sleptMs 1000, a gap of 1016 ms counts in full, but one of 5000 ms counts as 1100; the
    // excess is lost.
    double step = std::clamp(wallNow - lastWallMs, 0.0, std::max(0.0, sleptMs) + MAX_STEP_MS);
    lastWallMs = wallNow;
    gameMs += step;
    return step;
}

FixedStep::FixedStep(double step, int most) : stepMs(step), maxSteps(most) {}

int FixedStep::advance(double frameMs) {
    if (frameMs > 0) gatheredMs += frameMs;
    int steps = 0;
    while (gatheredMs >= stepMs && steps < maxSteps) {
        gatheredMs -= stepMs;
        ++steps;
    }
    // What a frame could not run is dropped, keeping only the part of one step.
    if (steps == maxSteps && gatheredMs >= stepMs) gatheredMs = std::fmod(gatheredMs, stepMs);
    return steps;
}

}  // namespace engine::app
