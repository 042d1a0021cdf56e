#include "view/mechanics/Mcq.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "view/mechanics/InputPanel.h"

namespace zumora {

namespace {

// "Compare" also gets a row but is left out here, because layoutFor() gives it its own limit of
// three bubbles.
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

// A moving level overrides the mode. A row that is too full tries the scattered slots before the
// grid, while the other layouts go straight to the grid. For example, four bubbles in "Compare"
// exceed its three places and are scattered, as long as the scattered table holds four.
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

std::vector<Random::Slot> Mcq::slotsFor(Layout layout, std::size_t n, bool compare) {
    switch (layout) {
        case Layout::Row: return Random::getMCQXYArray(compare ? 3 : n);
        case Layout::Scattered: return Random::getStaticShuffledXYArray();
        case Layout::Moving: return Random::getMovingShuffledXYArray();
        case Layout::Grid: break;
    }
    return Random::getGridXYArray(n);
}

double Mcq::coinsEach(int rightBubbles) {
    // Guards the division below. Shares are rounded one by one, so a quotient of 2.5 pays 3 and
    // the shares need not add up to the full amount.
    if (rightBubbles <= 0) return 0;
    return std::floor(LevelProxy::CORRECT_COINS / rightBubbles + 0.5);
}

void Mcq::build() {
    remove();
    auto& list = questionVO->bubbles;
    const std::size_t n = list.size();
    const bool moving = LevelProxy::LEVEL_TYPE == "moving";
    const bool compare = questionVO->qmode == "Compare";
    demo.reset();
    bubbleList.clear();
    questionVO->noOfCorrectAns = 0;
    holder = std::make_shared<engine::display::DisplayObjectContainer>();
    chosen = layoutFor(questionVO->qmode, n, moving);
    slotList = slotsFor(chosen, n, compare);
    colour = chosen == Layout::Row ? BubbleView::colorArr[LevelXml::pickIndex(BubbleView::colorArr.size())] : "";
    step = moving ? MOVING_DELAY : delay;

    // The children see the bubbles in a new order each time (the question keeps that order).
    if (!compare && n > 1) {
        for (std::size_t i = n - 1; i >= 1; --i) std::swap(list[i], list[LevelXml::pickIndex(n)]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        list[i]->setResult(EvaluateResult::checkQuestion(*questionVO, list[i]->value()));
        if (list[i]->result()) ++questionVO->noOfCorrectAns;
        later<Mcq>(double(i) * step, [i](Mcq& view) { view.placeBubble(i); });
    }
    rightAtLayout = questionVO->noOfCorrectAns;
    addNeededPops(rightAtLayout);
    later<Mcq>(double(n) * step, [](Mcq& view) { view.listenToBubbles(); });

    addChild(holder);
    panel = InputPanel::create(*questionVO);
    panel->setTouchable(false);
    addChild(panel);
}

void Mcq::placeBubble(std::size_t index) {
    if (!holder || !questionVO || index >= questionVO->bubbles.size()) return;
    const auto& record = questionVO->bubbles[index];
    playArrivalSound(index);
    auto bubble = BubbleView::create(colour.empty() ? BubbleView::colorArr[index % BubbleView::colorArr.size()]
                                                    : colour,
                                     record);
    bubble->SqueezeBubble();
    bubble->setName("bubble" + std::to_string(index));
    const Random::Slot slot = slotList[std::min(index, slotList.size() - 1)];
    placeHome(bubble, slot.posX, slot.posY);
    if (bubble->text) bubble->text->setTouchable(false);
    bubble->result = record->result();
    bubble->reScale();
    holder->addChild(bubble);
    bubbleList.push_back(bubble);

    if (chosen != Layout::Row) startBob(bubble);
    if (AppConstants::instructionFlag && bubble->result && demo.expired()) demo = bubble;
    if (chosen == Layout::Moving) bubble->motion = BubbleMotion::create(bubble);

    if (index + 1 == questionVO->bubbles.size()) {
        if (AppConstants::instructionFlag && LevelProxy::DEMO_FLAG == "true" && AppConstants::curMechanicCount == 0) {
            InstructionScreen::loop = true;
            AppConstants::instructionFlag = false;
            later<Mcq>(HAND_DELAY, [](Mcq& view) { view.showTapDemo(view.demo); });
        }
        sendStartTimer();
    }
}

void Mcq::listenToBubbles() {
    // A second pass would give each bubble another listener, and one tap would then be judged
    // twice.
    if (listening) return;
    listening = true;
    for (const auto& bubble : bubbleList) onTouchBegan(bubble, &Mcq::onBubbleClick);
}

void Mcq::onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent&) {
    // A bubble already popped (a second finger in the same touch) is not judged again.
    if (std::ranges::find(bubbleList, bubble) == bubbleList.end()) return;
    if (!bubble->result) {
        wobble(bubble);
        sendWrongAnswer();
        return;
    }
    endDemo();
    popRightAtHome(bubbleList, bubble, coinsEach(rightAtLayout));
}

void Mcq::removeAllBubbles() {
    takeOffBubbles(bubbleList);
    if (panel) panel->removeFromParent(true);
    panel.reset();
}

void Mcq::remove() {
    // Arrivals, the hand's start and every listener die with the question.
    clearView();
    holder.reset();
    demo.reset();
}

}  // namespace zumora
