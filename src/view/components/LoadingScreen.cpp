/*
 * Builds the overlay's text and repeating timer once, then lets start() and stop() switch the
 * animation on and off around them. Each timer tick adds a bubble with its own tween, which ends
 * by removing that bubble. The timer and tween callbacks hold weak pointers, so they never keep
 * the overlay or a bubble alive themselves.
 */
#include "view/components/LoadingScreen.h"

#include "model/AppConstants.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/RandomSource.h"
#include "view/display/starHelper.h"
#include "view/components/BlackBG.h"
#include "view/components/Overlays.h"

namespace zumora {

using engine::anim::Property;

std::shared_ptr<LoadingScreen> LoadingScreen::create() {
    std::shared_ptr<LoadingScreen> overlay(new LoadingScreen());
    overlay->build();
    return overlay;
}

std::shared_ptr<LoadingScreen> LoadingScreen::shared() {
    auto& overlay = Overlays::shared().loadingScreen;
    // A disposed overlay is replaced, not restarted. The create() branch needs no start() call
    // because build() already ends with one.
    if (!overlay || overlay->isDisposed()) {
        overlay = create();
    } else {
        overlay->start();
    }
    return overlay;
}

void LoadingScreen::build() {
    label = starHelper::getTextField(300, 60, "Loading", 30, "dimboFW");
    label->setX(starHelper::getXPos(508));
    label->setY(starHelper::getYPos(384));
    std::weak_ptr<LoadingScreen> weak = std::static_pointer_cast<LoadingScreen>(self());
    bubbles = engine::anim::Timer::create(BUBBLE_MS, 0);
    bubbles->addTickListener([weak] {
        if (auto overlay = weak.lock()) overlay->addBubble();
    }, engine::anim::OwnerRef(weak));
    start();
}

void LoadingScreen::start() {
    addChild(BlackBG::shared());
    addChild(label);
    bob();
    bubbles->reset();
    bubbles->start();
}

// 20 stage units down over 1 s and back up, for as long as it is shown.
void LoadingScreen::bob() {
    // stop() can kill the bob halfway, so the height is set afresh here; reading it from the label
    // would let the text drift with each restart.
    double restY = starHelper::getYPos(384);
    label->setY(restY);
    engine::anim::Juggler::main().tween(label, 1.0)->animate(Property::Y, restY + 20).yoyo().repeat(-1);
}

void LoadingScreen::addBubble() {
    auto bubble = starHelper::getImage("singleBubble0000", "SplashScreenAssets");
    bubble->setScale(1);
    bubble->setTouchable(false);
    // A draw of 0.5 gives design x 500, the middle of the 100-unit strip the bubbles rise from.
    bubble->setX(starHelper::getXPos(450 + 100 * engine::core::RandomSource::current().next()));
    bubble->setY(starHelper::getYPos(325));
    addChild(bubble);
    // Adding the text again brings it back above the new bubble.
    addChild(label);
    std::weak_ptr<engine::display::Image> weakBubble = bubble;
    // A bubble lives 2 s and a new one comes every 300 ms, so about seven are in flight at once.
    engine::anim::Juggler::main()
        .tween(bubble, 2.0)
        ->animate(Property::Y, bubble->y() - starHelper::getHDYPos(120))
        .animate(Property::SCALE_X, 1.5)
        .animate(Property::SCALE_Y, 1.5)
        .animate(Property::ALPHA, 0)
        .onComplete([weakBubble] {
            if (auto done = weakBubble.lock()) done->removeFromParent(true);
        });
}

void LoadingScreen::stop() {
    bubbles->stop();
    engine::anim::Juggler::main().killTweensOf(engine::anim::OwnerRef(label));
    while (numChildren() > 0) {
        auto child = getChildAt(0);
        // These two outlive the stop: the backdrop is shared with other screens, and start() adds
        // the same label again.
        bool shared = child == std::static_pointer_cast<engine::display::DisplayObject>(Overlays::shared().blackBG) ||
                      child == std::static_pointer_cast<engine::display::DisplayObject>(label);
        removeChildAt(0, !shared);  // bubbles in flight go; the backdrop and the text are kept
    }
    removeFromParent();
}

bool LoadingScreen::running() const { return bubbles && bubbles->isRunning(); }

void LoadingScreen::disposeContent() {
    if (bubbles) bubbles->stop();
    DisplayObjectContainer::disposeContent();
}

}  // namespace zumora
