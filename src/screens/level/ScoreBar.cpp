/*
 * Keeps a plate, a number and a coin under one holder, so that removing the holder takes the whole
 * counter away. The number shown is separate from ScoreProxy::score: construction zeroes that
 * static, while setScore() displays its argument without storing it, so the caller must keep the
 * two in step.
 */
#include "screens/level/ScoreBar.h"

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "frame/Effects.h"
#include "maths/NumberText.h"
#include "model/ScoreProxy.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
constexpr const char* ATLAS = "SplashScreenAssets";
double H(double v) { return starHelper::getHDXPos(v); }
}  // namespace

ScoreBar::ScoreBar() {
    // The static outlives this object, so without the reset the total would carry over from one
    // counter to the next.
    ScoreProxy::score = 0;
    box = std::make_shared<engine::display::DisplayObjectContainer>();
    box->setX(starHelper::getXPos(940));
    box->setY(starHelper::getYPos(65));
    auto plate = starHelper::getImage("scoreOverlay0000", ATLAS);
    starHelper::setPivot(plate);
    plate->setX(-H(25));
    box->addChild(plate);
    text = starHelper::getTextField(100, 50, "0", 30, "dimboFWHD");
    box->addChild(text);
    coinImage = starHelper::getImage("scoreCoin0000", ATLAS);
    starHelper::setPivot(coinImage);
    coinImage->setX(-H(70));
    box->addChild(coinImage);
    if (auto stage = starHelper::stageRef) stage->addChild(box);
}

void ScoreBar::setScore(double n) {
    text->setText(NumberText::shortest(n));
    FWHelper::scaleUpDwn(coinImage, 1.3, 1.3, 0.2, 0.2);
}

void ScoreBar::onRemove() { FWHelper::remove(box); }

}  // namespace zumora
