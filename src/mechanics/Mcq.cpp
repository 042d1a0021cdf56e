/*
 * Lays out a multiple-choice question and handles the taps on its bubbles. build() picks a layout
 * that has room, shuffles the bubbles and schedules one placeBubble() per step, with
 * listenToBubbles() one step after the last. The last placement reports that the bubbles are
 * there, may start the demonstration hand and starts the answer time. A right tap then ends the
 * demonstration and pops the bubble for its share of the coins.
 */
#include "mechanics/Mcq.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/LevelXml.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

// "Compare" also takes a row but is not listed, because layoutFor() gives it a smaller room of its
// own.
constexpr std::string_view ROW_MODES[] = {"Model",         "Underlined",     "Chart",        "Division",
                                          "Addition",      "Multiplication", "Subtraction",  "ThreeOperands",
                                          "FillTheBlank",  "IntegerRounding", "Image",       "PlaceValue"};

}  // namespace

std::shared_ptr<Mcq> Mcq::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<Mcq>();
    view->questionVO = question;
    view->build();
    return view;
}

// Moving levels win over the mode. A row that is too full may fall back to the scattered slots,
// while the other layouts go straight to the grid: "Compare" has room for 3, so 4 bubbles are
// scattered, and a count above SCATTERED_SLOTS takes the grid.
Mcq::Layout Mcq::layoutFor(const std::string& qmode, std::size_t n, bool moving) {
    Layout wanted = Layout::Scattered;
    std::size_t room = Random::SCATTERED_SLOTS;
    if (moving) {
        wanted = Layout::Moving;
        room = Random::MOVING_SLOTS;
    } else if (qmode == "Compare" || std::ranges::find(ROW_MODES, qmode) != std::end(ROW_MODES)) {
        wanted = Layout::Row;
        room = qmode == "Compare" ? 3 : Random::ROW_SLOTS;
    }
    if (n <= room) return wanted;
    Layout fallback = wanted == Layout::Row && n <= Random::SCATTERED_SLOTS ? Layout::Scattered : Layout::Grid;
    engine::core::Trace::log("level", "a multiple choice of " + std::to_string(n) + " bubbles in mode \"" + qmode +
                                          "\" has no room in its layout: " +
                                          (fallback == Layout::Grid ? "the grid" : "the scattered slots") + " instead");
    return fallback;
}

// No right bubbles gives 0 and avoids a division by zero. Each share is rounded on its own, so the
// shares need not add up exactly to CORRECT_COINS.
double Mcq::coinsEach(int rightBubbles) {
    if (rightBubbles <= 0) return 0;
    return std::floor(LevelProxy::CORRECT_COINS / rightBubbles + 0.5);
}

void Mcq::build() {
    remove();
    // This is a reference, so the shuffle below reorders the question's own list, and the indices
    // used later by placeBubble() follow the new order.
    auto& list = questionVO->bubbles;
    const std::size_t n = list.size();
    const bool moving = LevelProxy::LEVEL_TYPE == "moving";
    const bool compare = questionVO->qmode == "Compare";
    chosen = layoutFor(questionVO->qmode, n, moving);
    slotList = slotsFor(chosen, n, compare);
    // Only a row has one random colour for all its bubbles; the empty string tells placeBubble()
    // to choose by index.
    colour = chosen == Layout::Row ? BubbleView::colorArr[LevelXml::pickIndex(BubbleView::colorArr.size())] : "";
    step = moving ? MOVING_DELAY : delay;

    // The children see the bubbles in a new order each time (the question keeps that order).
    if (!compare && n > 1) {
        for (std::size_t i = n - 1; i >= 1; --i) std::swap(list[i], list[LevelXml::pickIndex(n)]);
    }
    startLayout();
    for (std::size_t i = 0; i < n; ++i) later<Mcq>(double(i) * step, [i](Mcq& view) { view.placeBubble(i); });
    // With 4 bubbles at 150 ms they arrive at 0, 150, 300 and 450 ms, and taps count from 600 ms.
    later<Mcq>(double(n) * step, [](Mcq& view) { view.listenToBubbles(); });

    addChild(holder);
    addQuestionPanel();
}

void Mcq::placeBubble(std::size_t index) {
    auto bubble = placeInSlot(index, colour.empty() ? BubbleView::colorArr[index % BubbleView::colorArr.size()] : colour);
    if (!bubble) return;
    if (chosen != Layout::Row) startBob(bubble);
    // The order is shuffled, so the first right bubble is known only as the bubbles arrive.
    if (AppConstants::instructionFlag && bubble->result && demo.expired()) demo = bubble;
    if (chosen == Layout::Moving) bubble->motion = BubbleMotion::create(bubble);

    if (index + 1 == questionVO->bubbles.size()) {
        sendBubblesPlaced();
        if (AppConstants::instructionFlag && LevelProxy::DEMO_FLAG == "true" && AppConstants::curMechanicCount == 0) {
            InstructionScreen::loop = true;
            // Clearing the flag keeps later questions from showing the hand again. The loop flag
            // must be set before the delay ends, because showTapDemo() does nothing without it.
            AppConstants::instructionFlag = false;
            later<Mcq>(HAND_DELAY, [](Mcq& view) { view.showTapDemo(view.demo); });
        }
        sendStartTimer();
    }
}

// The flag stops a second call from adding a second listener to each bubble, which would handle
// one tap twice.
void Mcq::listenToBubbles() {
    if (listening) return;
    listening = true;
    for (const auto& bubble : bubbleList) onTouchBegan(bubble, &Mcq::onBubbleClick);
}

void Mcq::onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent&) {
    if (!tappedRight(bubble)) return;
    endDemo();
    popRightAtHome(bubble, coinsEach(rightCount()));
}

}  // namespace zumora
