/*
 * Holds one ring picture and takes no touches, so it cannot catch a drag.
 */
#include "mechanics/BubGuide.h"

#include "view/display/starHelper.h"

namespace zumora {

BubGuide::BubGuide() {
    setTouchable(false);
    auto ring = starHelper::getImage("bubGuide0000", "SplashScreenAssets");
    starHelper::setPivot(ring);
    addChild(ring);
}

}  // namespace zumora
