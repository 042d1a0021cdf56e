#include "modules/fungame/TutorialScreen.h"

#include "engine/display/TouchEvent.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/HudArt.h"

namespace zumora::fungame {

using engine::display::TouchEvent;

std::shared_ptr<TutorialScreen> TutorialScreen::create(double heroY) {
    auto tutorial = std::make_shared<TutorialScreen>();
    tutorial->backdrop = BlackOverlay::create(Constants::DEVICE_WIDTH, Constants::DEVICE_HEIGHT, 0.5, true);
    tutorial->addChild(tutorial->backdrop);
    hudart::text(*tutorial, TEXT, 50, 512, 250, 700, 150);
    tutorial->line = hudart::picture(*tutorial, "tutLine", 490, heroY - 40);
    tutorial->line->setTouchable(false);
    tutorial->hand = hudart::animation(*tutorial, "tutHand", tutorial->line->x() + tutorial->line->width() / 2, heroY, 30);
    tutorial->hand->setLoop(true);
    tutorial->hand->setTouchable(false);
    tutorial->hand->play();
    TutorialScreen* self = tutorial.get();
    tutorial->backdrop->addEventListener(TouchEvent::TOUCH, tutorial->scope(), [self](engine::display::Event& e) {
        auto* touch = dynamic_cast<TouchEvent*>(&e);
        if (!touch || !touch->getTouch(self->backdrop.get(), engine::display::TouchPhase::BEGAN)) return;
        self->backdrop->reverseTwn();
        self->dispatchEventWith(ON_NEXT);
    });
    return tutorial;
}

}  // namespace zumora::fungame
