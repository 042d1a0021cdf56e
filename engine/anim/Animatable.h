#pragma once

namespace engine::anim {

// Anything the animation clock moves on each frame: frame animations, tweens, delayed
// calls, timelines.
class Animatable {
public:
    virtual ~Animatable() = default;
    // Moves the object on by this many seconds of animation time.
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace engine::anim
