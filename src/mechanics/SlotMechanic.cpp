/*
 * Judges, places and pops bubbles for mechanics answered by a tap on a bubble where it stands.
 * startLayout() comes first: it makes the holder and counts the right records in noOfCorrectAns.
 * placeInSlot() then turns a record into a bubble, and tappedRight() checks a touch before
 * popRightAtHome() counts down; at zero the question completes. A subclass must fill slotList
 * before it places anything.
 */
#include "mechanics/SlotMechanic.h"

#include <algorithm>

#include "maths/EvaluateResult.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "view/components/BubbleView.h"
#include "mechanics/InputPanel.h"

namespace zumora {

std::vector<Random::Slot> SlotMechanic::slotsFor(Layout layout, std::size_t n, bool compare) {
    switch (layout) {
        case Layout::Row: return Random::getMCQXYArray(compare ? 3 : n);
        case Layout::Scattered: return Random::getStaticShuffledXYArray();
        case Layout::Moving: return Random::getMovingShuffledXYArray();
        case Layout::Grid: break;
    }
    return Random::getGridXYArray(n);
}

void SlotMechanic::startLayout() {
    holder = std::make_shared<engine::display::DisplayObjectContainer>();
    questionVO->noOfCorrectAns = 0;
    for (const auto& record : questionVO->bubbles) {
        record->setResult(EvaluateResult::checkQuestion(*questionVO, record->value()));
        if (record->result()) ++questionVO->noOfCorrectAns;
    }
    // noOfCorrectAns goes down with the pops while rightAtLayout keeps the total: with 4 right
    // records of 10, both begin at 4. Bubbles yet to arrive are counted too, so early pops can't
    // end the question.
    rightAtLayout = questionVO->noOfCorrectAns;
    addNeededPops(rightAtLayout);
}

std::shared_ptr<BubbleView> SlotMechanic::placeInSlot(std::size_t index, const std::string& colour) {
    if (!holder || !questionVO || index >= questionVO->bubbles.size()) return nullptr;
    const auto& record = questionVO->bubbles[index];
    playArrivalSound(index);
    auto bubble = BubbleView::create(colour, record);
    bubble->setName("bubble" + std::to_string(index));
    // Surplus bubbles share the last slot: with 7 slots, index 9 takes slot 6. slotList must not
    // be empty here, or size() - 1 would wrap round.
    const Random::Slot slot = slotList[std::min(index, slotList.size() - 1)];
    placeHome(bubble, slot.posX, slot.posY);
    if (bubble->text) bubble->text->setTouchable(false);
    bubble->result = record->result();
    bubble->reScale();
    holder->addChild(bubble);
    bubbleList.push_back(bubble);
    return bubble;
}

void SlotMechanic::addQuestionPanel() {
    panel = InputPanel::create(*questionVO);
    panel->setTouchable(false);
    addChild(panel);
}

bool SlotMechanic::tappedRight(const std::shared_ptr<BubbleView>& bubble) {
    if (std::ranges::find(bubbleList, bubble) == bubbleList.end()) return false;
    if (bubble->result) return true;
    wobble(bubble);
    sendWrongAnswer();
    return false;
}

void SlotMechanic::popRightAtHome(const std::shared_ptr<BubbleView>& bubble, double coins) {
    // The argument must be the caller's own pointer, not a reference into bubbleList, because the
    // erase below shifts that list's elements.
    const engine::gfx::Point home = bubble->point;
    std::erase(bubbleList, bubble);
    popBubble(bubble, home);
    --questionVO->noOfCorrectAns;
    const bool last = questionVO->noOfCorrectAns == 0;
    // Set before the event goes out, so its listeners already find answered() true.
    if (last) markAnswered();
    sendCorrectAnswer({coins, home});
    if (last) {
        removeAllBubbles();
        sendCompleteQuestion();
    }
}

void SlotMechanic::removeAllBubbles() {
    takeOffBubbles(bubbleList);
    if (panel) panel->removeFromParent(true);
    panel.reset();
}

void SlotMechanic::remove() {
    // Arrivals, the hand's start and every listener die with the question.
    clearView();
    holder.reset();
    demo.reset();
}

}  // namespace zumora
