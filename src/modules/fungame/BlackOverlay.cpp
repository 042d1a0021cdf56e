/*
 * Builds the black rectangle and fades it on the side game's tween clock, in at creation when
 * asked and out on demand.
 */
#include "modules/fungame/BlackOverlay.h"

#include "engine/anim/Juggler.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::anim::Property;

std::shared_ptr<BlackOverlay> BlackOverlay::create(double width, double height, double alpha, bool twn) {
    auto overlay = std::make_shared<BlackOverlay>();
    overlay->shade = std::make_shared<engine::display::Quad>(width, height, 0x000000);
    overlay->addChild(overlay->shade);
    // A fade has to start from 0 for the tween to carry it to alpha; without one nothing else
    // would set the opacity.
    overlay->shade->setAlpha(twn ? 0 : alpha);
    if (twn) Visit::clock().tween(overlay->shade, FADE_SECONDS)->animate(Property::ALPHA, alpha);
    return overlay;
}

// The tween's target is shade, so it is tied to the overlay's own scope to end along with the
// overlay.
void BlackOverlay::reverseTwn(engine::anim::OwnedCall<void()> callback) {
    Visit::clock()
        .tween(shade, FADE_SECONDS)
        ->animate(Property::ALPHA, 0)
        .onComplete([callback = std::move(callback)] { callback(); })
        .tieTo(scope());
}

}  // namespace zumora::fungame
