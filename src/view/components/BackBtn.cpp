/*
 * Builds a button that uses one atlas picture as both its first and its third texture.
 */
#include "view/components/BackBtn.h"

#include "view/display/starHelper.h"

namespace zumora {

BackBtn::BackBtn()
    : Button(starHelper::texture("backBtn0000", "SplashScreenAssets"), {},
             starHelper::texture("backBtn0000", "SplashScreenAssets")) {}

}  // namespace zumora
