#include "view/components/Bubble.h"

#include "model/AppConstants.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

Bubble::Bubble() { setScale(0); }

Bubble::~Bubble() {
    if (appearance) Juggler::main().remove(appearance.get());
    if (bobHalf) Juggler::main().remove(bobHalf.get());
}

double Bubble::targetScale() {
    return AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2" ? 0.9 : 1;
}

void Bubble::appear() {
    appearance = Juggler::main().tween(self(), APPEAR_TIME, engine::anim::Easing::backOut);
    appearance->animate(Property::SCALE_X, targetScale()).animate(Property::SCALE_Y, targetScale());
    std::weak_ptr<DisplayObject> weak = self();
    appearance->onComplete([weak] {
        if (auto me = std::static_pointer_cast<Bubble>(weak.lock())) me->startTween();
    });
}

void Bubble::endAppearance() {
    // Taking the tween off before it completes also keeps its callback from starting the bob.
    if (appearance) Juggler::main().remove(appearance.get());
    appearance.reset();
}

void Bubble::startTween() { bobHalfStep(true); }

void Bubble::bobHalfStep(bool up) {
    if (bobHalf) Juggler::main().remove(bobHalf.get());
    const double distance = starHelper::getYPos(BOB_DISTANCE);
    bobHalf = Juggler::main().tween(self(), BOB_HALF_TIME, engine::anim::Easing::backOut);
    // The bob goes on for as long as the bubble is shown: ambient motion.
    bobHalf->animate(Property::Y, y() + (up ? -distance : distance)).markAmbient();
    std::weak_ptr<DisplayObject> weak = self();
    bobHalf->onComplete([weak, up] {
        if (auto me = std::static_pointer_cast<Bubble>(weak.lock())) me->bobHalfStep(!up);
    });
}

void Bubble::pauseTween() {
    if (bobHalf) bobHalf->pause();
}

void Bubble::resumeTween() {
    if (bobHalf) startTween();
}

void Bubble::killTwn() {
    if (bobHalf) Juggler::main().remove(bobHalf.get());
    bobHalf.reset();
}

}  // namespace zumora
