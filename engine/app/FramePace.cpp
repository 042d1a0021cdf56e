/*
 * Picks the frame interval; an open touch alone is enough for FAST_MS.
 */
#include "engine/app/FramePace.h"

namespace engine::app {

double FramePace::intervalMs(Runtime& runtime) {
    return runtime.touches().touchOpen() || !runtime.onlyAmbientMotion() ? FAST_MS : AMBIENT_MS;
}

}  // namespace engine::app
