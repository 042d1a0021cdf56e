/*
 * Builds the whole menu in its constructor: the backdrop first, so that it lies beneath, then the
 * buttons in their starting poses. Tweens on the main juggler carry the three visible ones to
 * their final places. The buttons fill the fields inherited from PauseMenuView.
 */
#include "view/components/PauseScreen_VCSym.h"

#include <string>

#include "model/AppConstants.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "view/display/starHelper.h"
#include "view/components/BlackBG.h"
#include "view/components/Overlays.h"

namespace zumora {

using engine::anim::Property;

namespace {

std::shared_ptr<engine::display::DisplayObjectContainer> pictureButton(const std::string& texture, double x, double y) {
    auto button = std::make_shared<engine::display::DisplayObjectContainer>();
    button->addChild(starHelper::getImage(texture, "SplashScreenAssets"));
    starHelper::setPivot(button);
    button->setX(starHelper::getXPos(x));
    button->setY(starHelper::getYPos(y));
    return button;
}

}  // namespace

PauseScreen_VCSym::PauseScreen_VCSym() {
    Overlays::shared().blackBG = BlackBG::shared();
    addChild(Overlays::shared().blackBG);
    auto& clock = engine::anim::Juggler::main();

    // Starts left of its place and slides right from design x 211 to 400, while the menu button
    // comes in from the other side, 803 to 610.
    replay_btn = pictureButton("replay_btn0000", 211, 320);
    replay_btn->setAlpha(0.1);
    addChild(replay_btn);
    clock.tween(replay_btn, 0.3)->animate(Property::X, starHelper::getXPos(400)).animate(Property::ALPHA, 1);

    menu_btn = pictureButton("menu_btn0000", 803, 320);
    menu_btn->setAlpha(0.1);
    addChild(menu_btn);
    clock.tween(menu_btn, 0.3)->animate(Property::X, starHelper::getXPos(610)).animate(Property::ALPHA, 1);

    cont_btn = pictureButton("cont_btn0000", 512, 454);
    cont_btn->setAlpha(0.1);
    cont_btn->setScale(3);
    addChild(cont_btn);
    clock.tween(cont_btn, 0.3)
        ->animate(Property::SCALE_X, 1)
        .animate(Property::SCALE_Y, 1)
        .animate(Property::ALPHA, 1);

    // Made although never seen here, so that code addressing all four inherited buttons finds no
    // null pointer. It borrows the Continue picture.
    micro_btn = pictureButton("cont_btn0000", 289.6, 411.75);
    micro_btn->setVisible(false);
    addChild(micro_btn);
}

}  // namespace zumora
