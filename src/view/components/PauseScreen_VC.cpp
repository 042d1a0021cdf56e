/*
 * Draws a dimmed background and four labelled plates over it, all in the constructor. makeButton()
 * builds a plate with its text, adds it to the menu and returns it for the base class's button
 * field. The background goes in first so that the plates lie above it.
 */
#include "view/components/PauseScreen_VC.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "view/display/starHelper.h"

namespace zumora {

PauseScreen_VC::PauseScreen_VC() {
    bg = starHelper::getImage("gameBG");
    bg->setAlpha(0.4);
    addChild(bg);
    cont_btn = makeButton("Continue", 50, 294.6, 145.6, cont_txt);
    replay_btn = makeButton("Restart Level", 100, 294.6, 277.65, replay_txt);
    micro_btn = makeButton("Choose Level", 50, 289.6, 411.75, micro_txt);
    menu_btn = makeButton("Main Menu", 50, 289.6, 539.65, menu_txt);
}

// The text field is handed back through the reference, so one call fills both the button member
// and its label member.
std::shared_ptr<engine::display::DisplayObjectContainer> PauseScreen_VC::makeButton(
    const std::string& label, double boxHeight, double left, double top,
    std::shared_ptr<engine::display::TextField>& text) {
    auto button = std::make_shared<engine::display::DisplayObjectContainer>();
    auto plate = starHelper::getImage("pauseOverlay0000", "SplashScreenAssets");
    button->addChild(plate);
    text = starHelper::getTextField(500, boxHeight, label, 30, "dimboFW");
    text->setX(plate->width() / 2);
    // The label sits 10 design units below the plate's middle.
    text->setY(plate->height() / 2 + starHelper::getHDYPos(10));
    button->addChild(text);
    // The pivot at the centre of the plate, with the plate's top-left corner at the design point.
    button->setPivotX(plate->width() / 2);
    // Position and pivot both include half the plate, so they cancel out for the top-left corner,
    // while scaling or turning works about the centre.
    button->setPivotY(plate->height() / 2);
    button->setX(starHelper::getXPos(left) + plate->width() / 2);
    button->setY(starHelper::getYPos(top) + plate->height() / 2);
    addChild(button);
    return button;
}

}  // namespace zumora
