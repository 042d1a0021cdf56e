#include "view/components/BlackBG.h"

#include "model/AppConstants.h"
#include "engine/display/Quad.h"
#include "view/components/Overlays.h"

namespace zumora {

BlackBG::BlackBG() {
    auto shade = std::make_shared<engine::display::Quad>(AppConstants::DEVICE_WIDTH, AppConstants::DEVICE_HEIGHT, 0x000000);
    shade->setAlpha(0.8);
    addChild(shade);
}

std::shared_ptr<BlackBG> BlackBG::shared() {
    if (!Overlays::shared().blackBG || Overlays::shared().blackBG->isDisposed()) Overlays::shared().blackBG = std::make_shared<BlackBG>();
    return Overlays::shared().blackBG;
}

}  // namespace zumora
