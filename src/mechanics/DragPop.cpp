/*
 * Lays out a question of equal pairs and judges drops of one bubble on another. build empties the
 * view, draws one point for each bubble and schedules the placing; newBubble then turns the points
 * into homes while noteDemo looks for a pair to demonstrate. On a drop, detectCollison finds the
 * partner and onDrop compares the two values. The last pair clears the view and then completes the
 * question.
 */
#include "mechanics/DragPop.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/gfx/Rectangle.h"
#include "maths/LevelXml.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

// The demonstration pairs values cut to two decimals.
double cutToHundredths(double value) { return std::trunc(value * 100) / 100; }

// A bubble's drop box: its top-left corner at the bubble's centre.
engine::gfx::Rectangle dropBox(const BubbleView& bubble) {
    // Both boxes are offset from their bubbles in the same way, so the test depends on the
    // distance between centres. At scale 1, two bubbles 150 wide have boxes 80 wide: centres 60
    // apart in x overlap there, 90 apart do not.
    return {bubble.x(), bubble.y(), bubble.width() - starHelper::getXPos(DragPop::BOX_INSET),
            bubble.height() - starHelper::getYPos(DragPop::BOX_INSET)};
}

}  // namespace

std::shared_ptr<DragPop> DragPop::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<DragPop>();
    view->questionVO = question;
    view->build();
    return view;
}

void DragPop::build() {
    remove();
    startLayout();
    firstDemo.reset();
    secondDemo.reset();
    seekingPartner = false;
    const std::size_t n = bubbleCount();
    points = CustomShape::randomPoints(n, BOX_WIDTH, BOX_HEIGHT, MIN_DISTANCE);
    // The answer count is in bubbles, the needed pops in pairs: 12 bubbles give 12 and 6.
    questionVO->noOfCorrectAns = int(n);
    addNeededPops(double(n) / 2);
    addChild(holder);
    scheduleBubbles(0, STEP_MS);

    std::shared_ptr<engine::display::DisplayObjectContainer> text;
    panel = addPanel("Drag equal bubbles together", 510, 180, text);
    text->setScale(2);
    text->setAlpha(0.2);
    engine::anim::Juggler::main()
        .tween(text, 0.2)
        ->animate(engine::anim::Property::SCALE_X, 1)
        .animate(engine::anim::Property::SCALE_Y, 1)
        .animate(engine::anim::Property::ALPHA, 1);
}

std::shared_ptr<BubbleView> DragPop::newBubble(std::size_t index) {
    if (index >= points.size()) return nullptr;
    playArrivalSound(index, true);
    auto bubble = BubbleView::create(BubbleView::colorArr[LevelXml::pickIndex(BubbleView::colorArr.size())],
                                     questionVO->bubbles[index]);
    // Points are relative to the box: (200, 100) becomes design position (320, 400).
    placeHome(bubble, points[index].x + BOX_X, points[index].y + BOX_Y);
    return bubble;
}

void DragPop::noteDemo(const std::shared_ptr<BubbleView>& bubble, std::size_t index) {
    if (index == 0) {
        firstDemo = bubble;
        seekingPartner = true;
    } else if (auto first = firstDemo.lock();
               first && seekingPartner && cutToHundredths(valueOf(*first)) == cutToHundredths(valueOf(*bubble))) {
        secondDemo = bubble;
        seekingPartner = false;
    }
}

void DragPop::addInstructionScreen() {
    auto first = firstDemo.lock();
    auto second = secondDemo.lock();
    // Without a full pair no hand is shown, but loop stays set, so the answer time still waits for
    // the first touch on a bubble.
    if (!first || !second || !InstructionScreen::loop) return;
    InstructionScreen::addDemoScreen(std::static_pointer_cast<engine::display::DisplayObjectContainer>(self()), first,
                                     second, afterDemoPass());
}

void DragPop::stopHand() {
    InstructionScreen::popBubble(false, false);
    // Both are back home; they bob again like the others.
    for (const auto& weak : {firstDemo, secondDemo})
        if (auto bubble = weak.lock(); bubble && bubble != dragged) bubble->resumeTween();
}

void DragPop::onBubbleTouch(const std::shared_ptr<BubbleView>& bubble) {
    addChild(bubble);  // above the other bubbles and the panel while it is dragged
    DragMechanic::onBubbleTouch(bubble);
}

std::shared_ptr<BubbleView> DragPop::detectCollison() const {
    if (!dragged) return nullptr;
    const auto mine = dropBox(*dragged);
    for (const auto& other : bubbleList) {
        // The dragged bubble is still in the list and would overlap itself.
        if (other == dragged) continue;
        if (mine.overlaps(dropBox(*other))) return other;
    }
    return nullptr;
}

void DragPop::onDrop(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) {
    // The partner is looked for with the bubble still counted as the dragged one.
    dragged = bubble;
    auto partner = detectCollison();
    dragged.reset();
    if (!partner) {
        flyHome(bubble);
        return;
    }
    // Values worked out from different texts can differ by rounding, so equality has a tolerance:
    // 0.1 + 0.2 and 0.3 differ by far less than 0.000001 and count as equal.
    if (std::fabs(valueOf(*partner) - valueOf(*bubble)) >= EQUAL_WITHIN) {
        flyHome(bubble);
        sendWrongAnswer();
        return;
    }
    // One burst and one pop sound for the pair, where the finger let go.
    popAt(bubble, point);
    takeOff(partner);
    // Two bubbles have left the question; until the count reaches zero the rest stay in play.
    if (!countRightDrop(2, point)) return;
    removeAllBubbles();
    sendCompleteQuestion();
}

void DragPop::removeAllBubbles() {
    takeOffAll();
    panel.reset();
    // The equal pairs take the whole view with them.
    removeChildren(0, -1, true);
    removeFromParent();
}

// Also the first step of build, so it must work on a view that has shown nothing yet; releaseDrag
// does nothing then because its flags are still false.
void DragPop::remove() {
    releaseDrag();
    clearView();
    firstDemo.reset();
    secondDemo.reset();
}

}  // namespace zumora
