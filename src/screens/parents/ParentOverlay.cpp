#include "screens/parents/ParentOverlay.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "model/AppConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::anim::Easing;
using engine::anim::Juggler;
using engine::anim::Property;

void ParentOverlay::buildPanel() {
    backdrop = std::make_shared<BlackBG>();
    addChild(backdrop);
    panel = std::make_shared<engine::display::DisplayObjectContainer>();
    panel->addChild(starHelper::getImage("parentGateOverlay0000", "ReportCardAssets"));
    auto crossImage = starHelper::getImage("crossBtn0000", "ReportCardAssets");
    starHelper::setPivot(crossImage);
    crossImage->setX(starHelper::getHDXPos(720));
    crossImage->setY(starHelper::getHDYPos(50));
    panel->addChild(crossImage);
    cross = crossImage;
    StarEventHelper::addTouchEventListener(cross, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { onCross(); }});

    // In from above to design y 100; in the wide classes 50 higher and moved across.
    double x = starHelper::getHDXPos(150), restY = starHelper::getYPos(100);
    if (AppConstants::aspectRatio == "16X9") x += 30, restY -= 50;
    if (AppConstants::aspectRatio == "3X2") x -= 50, restY -= 50;
    panel->setX(x);
    panel->setY(-panel->height());
    addChild(panel);
    Juggler::main()
        .tween(panel, SLIDE_SECONDS, &Easing::backOut)
        ->animate(Property::Y, restY)
        .onComplete([this] { arrived(); })
        .tieTo(scope());
}

void ParentOverlay::leave(const char* outcome) {
    if (leaving) return;
    leaving = true;
    Juggler::main()
        .tween(panel, SLIDE_SECONDS, &Easing::backIn)
        ->animate(Property::Y, -panel->height())
        .onComplete([this, outcome] { dispatchEventWith(outcome); })
        .tieTo(scope());
}

}  // namespace zumora
