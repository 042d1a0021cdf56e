#pragma once
#include <memory>

#include "engine/anim/OwnedCall.h"
#include "engine/display/Image.h"

namespace zumora {

// The full-screen picture the screen switch fades in over the old screen and the new screen
// fades out once it stands. One picture for the run, made on first use; a stage clear only
// detaches it, and it is made again if it was disposed.
class TransitionScreenView {
public:
    TransitionScreenView() = delete;

    static inline constexpr double UP_SECONDS = 0.3;
    static inline constexpr double DOWN_SECONDS = 0.25;

    // Puts the picture on top of the GPU stage and fades it from 0 to 1 in 0.3 s, then calls
    // callack, unless its owner is gone by then.
    static void upAnim(engine::anim::OwnedCall<void()> callack = {});
    // When the picture was ever made: puts it on top at alpha 1, fades it to 0 in 0.25 s and
    // takes it off the stage. Otherwise nothing.
    static void dwnAnim();
    // The picture (null before the first upAnim).
    static std::shared_ptr<engine::display::Image> picture();
    // Forgets the picture (tests start from a fresh run).
    static void reset();
};

}  // namespace zumora
