#pragma once
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

// What every answer bubble shares: it pops in from scale 0 and, once a view asks for it,
// drifts slowly up and down (the bob) until it is popped or dragged.
class Bubble : public engine::display::DisplayObjectContainer {
public:
    // Seconds of the pop-in.
    static inline constexpr double APPEAR_TIME = 0.5;
    // Seconds of each half of the bob.
    static inline constexpr double BOB_HALF_TIME = 1.5;
    // The bob's distance in design units (converted as a y position).
    static inline constexpr double BOB_DISTANCE = 19;

    Bubble();
    ~Bubble() override;

    // The scale the pop-in aims at: 0.9 on the wide classes, 1 on the 4:3 ones.
    static double targetScale();

    // Starts the bob from where the bubble is; a running bob is replaced.
    void startTween();
    // Holds the running half of the bob.
    void pauseTween();
    // With a bob (running or held), starts a fresh up half from where the bubble is now.
    void resumeTween();
    // Ends the bob; resumeTween does nothing afterwards until startTween.
    void killTwn();

    // The running half of the bob, if any (for views and tests that look at it).
    const std::shared_ptr<engine::anim::Tween>& currentBob() const { return bobHalf; }

protected:
    // Starts the pop-in; called once the bubble is owned, since its tween holds the owner.
    void appear();
    // Ends the pop-in without completing it (a squash loop takes the scale over).
    void endAppearance();

private:
    void bobHalfStep(bool up);

    std::shared_ptr<engine::anim::Tween> appearance, bobHalf;
};

}  // namespace zumora
