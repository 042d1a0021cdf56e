/*
 * Plays the coin layer on a queue of spots that does not shrink: a coin takes the front spot,
 * which then goes to the back, and popping a standing coin brings one replacement. BubblesArr and
 * numbers run in parallel, so an index found in one holds for the other and both must change
 * together. At most one burst is on show, and the delayed calls and touch listeners are registered
 * with the layer's scope().
 */
#include "screens/level/GoldenCoinView.h"

#include <algorithm>

#include "engine/anim/TimerQueue.h"
#include "engine/display/Stage.h"
#include "frame/PlayTrace.h"
#include "model/AppConstants.h"
#include "view/components/BubbleView.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "view/sound/SoundHelper.h"

namespace zumora {

std::shared_ptr<GoldenCoinView> GoldenCoinView::create() {
    std::shared_ptr<GoldenCoinView> view(new GoldenCoinView());
    view->build();
    return view;
}

void GoldenCoinView::build() {
    // The spot search is bounded and always gives its 15 spots, so the round always starts.
    positionsVec = CustomShape::randomPoints(SPOTS, BOX_WIDTH, BOX_HEIGHT, MIN_DISTANCE);
    postionsArr = positionsVec;
    for (std::size_t i = 0; i < FIRST_COINS; ++i)
        engine::anim::TimerQueue::main()->delayedCall(double(i) * COIN_STEP_MS, [this] { addBubble(); }, scope());

    auto title = starHelper::getTextField(600, 200, "Bonus Round!", 30);
    title->setX(starHelper::getXPos(400));
    const bool wide = AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2";
    title->setY(starHelper::getYPos(-115) - (wide ? 30 : 0));
    title->setTouchable(false);
    addChild(title);
}

void GoldenCoinView::addBubble() {
    if (postionsArr.empty()) return;
    lastPoint = postionsArr.front();
    // The used spot moves to the back, so with 15 spots the 16th coin takes the first spot again.
    std::rotate(postionsArr.begin(), postionsArr.begin() + 1, postionsArr.end());
    SoundHelper::play(SoundHelper::BUBBLE5);
    auto bubble = BubbleView::create(BubbleView::GOLD_COIN);
    bubble->bubbleClip->setScale(0.9);
    bubble->setX(starHelper::getXPos(lastPoint.x));
    bubble->setY(starHelper::getYPos(lastPoint.y));
    // The listener holds the coin weakly, so a listener kept by the coin does not keep the coin
    // itself alive.
    std::weak_ptr<BubbleView> weak = bubble;
    StarEventHelper::addTouchEventListener(bubble, StarEventHelper::BEGAN,
                                           {scope(), [this, weak](engine::display::TouchEvent& e) {
                                                if (auto b = weak.lock()) onPop(b, e);
                                            }});
    addChild(bubble);
    bubble->startTween();
    BubblesArr.push_back(bubble);
    numbers.push_back(++coinsUp);
    if (PlayTrace* trace = PlayTrace::current()) trace->bonusCoin(coinsUp, PlayTrace::stagePoint(*bubble));
}

void GoldenCoinView::onPop(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event) {
    auto found = std::find(BubblesArr.begin(), BubblesArr.end(), bubble);
    // A popped coin is no longer in the list, so a second touch on it brings neither another
    // report nor another replacement.
    if (found == BubblesArr.end()) return;
    poppedBubble = bubble;
    if (auto touch = event.getTouch(bubble.get())) hitPoint = {touch->globalX(), touch->globalY()};
    removeBurst();
    SoundHelper::play(SoundHelper::POP);
    // Taken before the erase below, which invalidates found; numbers must lose the same index to
    // stay in step.
    const auto index = std::size_t(found - BubblesArr.begin());
    if (PlayTrace* trace = PlayTrace::current()) trace->bonusPop(numbers[index]);
    numbers.erase(numbers.begin() + std::ptrdiff_t(index));
    BubblesArr.erase(found);
    const double x = bubble->x(), y = bubble->y();
    bubble->removeFromParent(true);

    burst = starHelper::getAnimation("goldcoinblast", AppConstants::isHosted() ? "SplashScreenAssets" : "preLoad4", 30);
    burst->setLoop(false);
    starHelper::setPivot(burst);
    burst->setX(x);
    burst->setY(y);
    burst->setTouchable(false);
    addChild(burst);
    // With pops 150 ms apart, the first timer fires at 200 ms, sees that burst is already the
    // second clip and leaves it to its own timer at 350 ms.
    std::weak_ptr<engine::display::MovieClip> shown = burst;
    engine::anim::TimerQueue::main()->delayedCall(
        BURST_MS,
        [this, shown] {
            if (shown.lock() == burst) removeBurst();
        },
        scope());

    dispatchEventWith(std::string(POSITIVE_FEEDBACK));
    addBubble();
}

void GoldenCoinView::removeBurst() {
    if (burst) starHelper::remove(burst);
    burst.reset();
}

}  // namespace zumora
