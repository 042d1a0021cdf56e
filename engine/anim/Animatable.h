#pragma once

namespace engine::anim {

// Anything the animation clock moves on each frame: frame animations, tweens, delayed
// calls, timelines.
class Animatable {
public:
    virtual ~Animatable() = default;
    // Moves the object on by this many seconds of animation time.
    virtual void advanceTime(double seconds) = 0;
    // True when what it shows goes on by itself, the same at a lower frame rate: endless or
    // slow steady motion (a looping clip, a squeeze or bob that starts again, a draining bar),
    // or no motion at all (a held tween, a call that waits). Frames that show only such
    // things come at the ambient pace.
    virtual bool ambient() const { return false; }
};

}  // namespace engine::anim
