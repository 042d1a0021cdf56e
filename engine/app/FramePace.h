#pragma once

#include "engine/app/Runtime.h"

namespace engine::app {

// How far apart the window's frames come. At the fast pace (60 a second) while a finger or the
// mouse button is down, so that a drag follows it at once, and while anything moves that is not
// ambient (a flight, a screen sliding in, a pop); at the ambient pace (30 a second) while all
// that moves goes on by itself (anim::Animatable::ambient: the endless squeeze and bob of the
// bubbles, looping clips, a draining bar), which looks the same at that pace and costs half.
// Input that comes between frames is answered at the fast pace.
struct FramePace {
    static inline constexpr double FAST_MS = 1000.0 / 60;
    static inline constexpr double AMBIENT_MS = 1000.0 / 30;
    // Ambient motion moves on once this much time has gathered (anim::Juggler::setAmbientStep):
    // every frame at the ambient pace, every other frame at the fast pace, with room for frames
    // that come a little early.
    static inline constexpr double AMBIENT_STEP_MS = AMBIENT_MS - FAST_MS / 2;

    // The time from one frame to the next for what the runtime shows now.
    static double intervalMs(Runtime& runtime);
};

}  // namespace engine::app
