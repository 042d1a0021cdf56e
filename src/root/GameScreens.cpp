/*
 * Enters the splash screen and the pop-up in the screen registry under their own NAME constants,
 * ready to be opened.
 */
#include "root/GameScreens.h"

#include "frame/ScreenRegistry.h"
#include "view/mediators/PopUpMediator.h"
#include "view/mediators/SplashScreenMediator.h"

namespace zumora {

void GameScreens::install() {
    ScreenRegistry::addScreenClass<SplashScreenMediator>(SplashScreenMediator::NAME);
    ScreenRegistry::addScreenClass<PopUpMediator>(PopUpMediator::NAME);
}

}  // namespace zumora
