/*
 * Builds the tutorial overlay in one go: backdrop, text, guide line and hand, then a touch
 * listener on the backdrop that starts its reverse tween and dispatches ON_NEXT.
 */
#include "modules/fungame/TutorialScreen.h"

#include "modules/fungame/Constants.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/Touch.h"

namespace zumora::fungame {

using engine::display::TouchEvent;

std::shared_ptr<TutorialScreen> TutorialScreen::create(double heroY) {
    auto tutorial = std::make_shared<TutorialScreen>();
    tutorial->backdrop = BlackOverlay::create(Constants::DEVICE_WIDTH, Constants::DEVICE_HEIGHT, 0.5, true);
    tutorial->addChild(tutorial->backdrop);
    hudart::text(*tutorial, TEXT, 50, 512, 250, 700, 150);
    tutorial->line = hudart::picture(*tutorial, "tutLine", 490, heroY - 40);
    // The line and the hand lie above the backdrop; left touchable, they would catch taps meant
    // for it.
    tutorial->line->setTouchable(false);
    // Placed from the line's x and width, so the line must exist first.
    tutorial->hand =
        hudart::animation(*tutorial, "tutHand", tutorial->line->x() + tutorial->line->width() / 2, heroY, 30, true);
    tutorial->hand->setTouchable(false);
    tutorial->hand->play();
    // A plain pointer, because a shared one in the listener would make the overlay keep itself
    // alive; the scope given as owner bounds the handler's life.
    TutorialScreen* self = tutorial.get();
    StarEventHelper::addTouchEventListener(tutorial->backdrop, StarEventHelper::BEGAN,
                                           {tutorial->scope(), [self](engine::display::TouchEvent&) {
                                                self->backdrop->reverseTwn();
                                                self->dispatchEventWith(ON_NEXT);
                                            }});
    return tutorial;
}

}  // namespace zumora::fungame
