/*
 * Stores the shared backdrop in Overlays first, then adds that same object as its child.
 */
#include "view/components/TimeUpScreen.h"

#include "model/AppConstants.h"
#include "view/components/BlackBG.h"
#include "view/components/Overlays.h"

namespace zumora {

TimeUpScreen::TimeUpScreen() {
    Overlays::shared().blackBG = BlackBG::shared();
    addChild(Overlays::shared().blackBG);
}

}  // namespace zumora
