/*
 * Sets up a button with separate up and down pictures and places it at a fixed design position.
 */
#include "view/components/PauseBtn.h"

#include "view/display/starHelper.h"

namespace zumora {

PauseBtn::PauseBtn()
    : Button(starHelper::texture("pauseBtn0000", "SplashScreenAssets"), {},
             starHelper::texture("pauseBtn0001", "SplashScreenAssets")) {
    setX(starHelper::getXPos(720));
    setY(starHelper::getYPos(37));
}

}  // namespace zumora
