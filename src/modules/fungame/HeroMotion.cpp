/*
 * Turns the hero's flags and current speed into a velocity, an animation name and a camera hold
 * point for one logic step. A hit outranks a boost, and a boost outranks the player's input.
 */
#include "modules/fungame/HeroMotion.h"

namespace zumora::fungame {

HeroMotion::Step HeroMotion::steer(double currentVx, bool pressed) {
    Step result;
    if (hit) return result;
    if (boost == 2) {
        result.velocity = BOOST;
        return result;
    }
    if (boost == 1) {
        result.velocity = NORMAL;
        // Clearing boost while raising boostEnd keeps isProtected() true without a gap.
        boost = 0;
        boostEnd = true;
        result.boostRanOut = true;
        return result;
    }
    result.steering = true;
    if (enableGravity && pressed) {
        firstTime = false;
        isTouched = true;
        result.swimming = true;
        result.velocity = SWIM;
        return result;
    }
    result.stoppedSwimming = isTouched;
    isTouched = false;
    Speed target = enableGravity && !firstTime ? NORMAL : START;
    result.velocity.y = target.y;
    // From 350 the speed falls by 5 a step and reaches 250 after 20 steps. It may dip below the
    // target for one step: 252 gives 247, then 250.
    result.velocity.x = currentVx > target.x ? currentVx - SLOW_DOWN : target.x;
    return result;
}

std::string HeroMotion::animation(bool swimming) const {
    if (boost == 2 || boostEnd || shield || magnet) {
        if (shield && magnet) return "ms";
        if (shield) return "shield";
        if (magnet) return "magnet";
        return boostEnd ? "thunder2" : "thunder1";
    }
    if (hit) return "hit";
    return swimming ? "fly" : "idle";
}

double HeroMotion::holdPoint(double current, bool swimming) {
    if (swimming) return current < HOLD_MAX ? current + 0.002 : current;
    return current > HOLD_MIN ? current - 0.001 : current;
}

}  // namespace zumora::fungame
