#include "view/mechanics/SkipCounting.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/EvaluateResult.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "view/mechanics/InputPanel.h"

namespace zumora {

std::shared_ptr<SkipCounting> SkipCounting::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<SkipCounting>();
    view->questionVO = question;
    view->build();
    return view;
}

SkipCounting::Layout SkipCounting::layoutFor(const std::string& ordering, std::size_t n, bool moving) {
    if (!moving && ordering == "grid") return Layout::Grid;
    const Layout wanted = moving ? Layout::Moving : Layout::Scattered;
    if (n <= (moving ? Random::MOVING_SLOTS : Random::SCATTERED_SLOTS)) return wanted;
    engine::core::Trace::log("level", "a skip counting of " + std::to_string(n) +
                                          " bubbles has no room in its scattered slots: the grid instead");
    return Layout::Grid;
}

std::vector<Random::Slot> SkipCounting::slotsFor(Layout layout, std::size_t n) {
    switch (layout) {
        case Layout::Scattered: return Random::getStaticShuffledXYArray();
        case Layout::Moving: return Random::getMovingShuffledXYArray();
        case Layout::Grid: break;
    }
    return Random::getGridXYArray(n);
}

void SkipCounting::build() {
    remove();
    const auto& list = questionVO->bubbles;
    const std::size_t n = list.size();
    const bool moving = LevelProxy::LEVEL_TYPE == "moving";
    demo.reset();
    bubbleList.clear();
    timerStarted = false;
    questionVO->noOfCorrectAns = 0;
    holder = std::make_shared<engine::display::DisplayObjectContainer>();
    chosen = layoutFor(questionVO->ordering, n, moving);
    slotList = slotsFor(chosen, n);
    const double step = moving ? MOVING_DELAY : delay;
    const double wait = ProgressProxy::curMicroLevlName == NO_WAIT_LEVEL ? 0 : START_DELAY;

    for (std::size_t i = 0; i < n; ++i) {
        list[i]->setResult(EvaluateResult::checkQuestion(*questionVO, list[i]->value()));
        if (list[i]->result()) ++questionVO->noOfCorrectAns;
        if (chosen == Layout::Grid) placeBubble(i);
        else later<SkipCounting>(wait + double(i) * step, [i](SkipCounting& view) { view.placeBubble(i); });
    }
    addChild(holder);
    startBob(holder);
    rightAtLayout = questionVO->noOfCorrectAns;
    addNeededPops(rightAtLayout);

    panel = InputPanel::create(*questionVO);
    panel->setY(starHelper::getYPos(PANEL_Y));
    panel->setTouchable(false);
    addChild(panel);
}

void SkipCounting::placeBubble(std::size_t index) {
    if (!holder || !questionVO || index >= questionVO->bubbles.size()) return;
    const auto& record = questionVO->bubbles[index];
    playArrivalSound(index);
    auto bubble = BubbleView::create(BubbleView::colorArr[index % BubbleView::colorArr.size()], record);
    bubble->setName("bubble" + std::to_string(index));
    const Random::Slot slot = slotList[std::min(index, slotList.size() - 1)];
    placeHome(bubble, slot.posX, slot.posY);
    if (bubble->text) bubble->text->setTouchable(false);
    bubble->result = record->result();
    bubble->reScale();
    holder->addChild(bubble);
    bubbleList.push_back(bubble);
    onTouchBegan(bubble, &SkipCounting::onBubbleClick);
    if (bubble->result && demo.expired()) demo = bubble;
    if (chosen == Layout::Moving) bubble->motion = BubbleMotion::create(bubble);

    if (index + 1 == questionVO->bubbles.size()) {
        InstructionScreen::loop = true;
        AppConstants::instructionFlag = false;
        later<SkipCounting>(HAND_DELAY, [](SkipCounting& view) { view.showTapDemo(view.demo); });
    }
}

void SkipCounting::onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent&) {
    // A bubble already popped (a second finger in the same touch) is not judged again.
    if (std::ranges::find(bubbleList, bubble) == bubbleList.end()) return;
    if (!bubble->result) {
        wobble(bubble);
        sendWrongAnswer();
        return;
    }
    if (endDemo() && !timerStarted) {
        timerStarted = true;
        sendStartTimer();
    }
    popRightAtHome(bubbleList, bubble, LevelProxy::CORRECT_COINS);
}

void SkipCounting::removeAllBubbles() {
    takeOffBubbles(bubbleList);
    if (panel) panel->removeFromParent(true);
    panel.reset();
}

void SkipCounting::remove() {
    // Arrivals, the hand's start and every listener die with the question.
    clearView();
    holder.reset();
    demo.reset();
}

}  // namespace zumora
