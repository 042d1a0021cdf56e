/*
 * Publishes the shared backdrop in AppConstants::blackBG, then shows it as a child.
 */
#include "view/components/TimeUpScreen.h"

#include "model/AppConstants.h"
#include "view/components/BlackBG.h"

namespace zumora {

TimeUpScreen::TimeUpScreen() {
    AppConstants::blackBG = BlackBG::shared();
    addChild(AppConstants::blackBG);
}

}  // namespace zumora
