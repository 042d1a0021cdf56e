/*
 * Plays one question in which the child taps the numbers that fit a rule. create() runs build(),
 * which picks the layout, has startLayout() judge the question's records and then places the
 * bubbles: the grid within the call, other layouts by timed calls. A touch goes through
 * onBubbleClick() to tappedRight() and popRightAtHome() of the base class, which end the question.
 * slotList and holder must be set before the first placeBubble().
 */
#include "mechanics/SkipCounting.h"

#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "mechanics/InputPanel.h"

namespace zumora {

// build() can't run in a constructor: later() and onTouchBegan() take a shared pointer to the
// view, which exists only once make_shared has returned.
std::shared_ptr<SkipCounting> SkipCounting::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<SkipCounting>();
    view->questionVO = question;
    view->build();
    return view;
}

SkipCounting::Layout SkipCounting::layoutFor(const std::string& ordering, std::size_t n, bool moving) {
    if (!moving && ordering == "grid") return Layout::Grid;
    const Layout wanted = moving ? Layout::Moving : Layout::Scattered;
    // With more bubbles than slots, placeInSlot() would stack the surplus on the last slot, hence
    // the grid, even in a moving level.
    if (n <= (moving ? Random::MOVING_SLOTS : Random::SCATTERED_SLOTS)) return wanted;
    engine::core::Trace::log("level", "a skip counting of " + std::to_string(n) +
                                          " bubbles has no room in its scattered slots: the grid instead");
    return Layout::Grid;
}

void SkipCounting::build() {
    remove();
    const std::size_t n = questionVO->bubbles.size();
    const bool moving = LevelProxy::LEVEL_TYPE == "moving";
    timerStarted = false;
    chosen = layoutFor(questionVO->ordering, n, moving);
    slotList = slotsFor(chosen, n);
    const double step = moving ? MOVING_DELAY : delay;
    const double wait = ProgressProxy::curMicroLevlName == NO_WAIT_LEVEL ? 0 : START_DELAY;

    startLayout();
    for (std::size_t i = 0; i < n; ++i) {
        // With a wait of 800 and a step of 150, bubbles 0, 1 and 2 arrive at 800, 950 and 1100 ms.
        if (chosen == Layout::Grid) placeBubble(i);
        else later<SkipCounting>(wait + double(i) * step, [i](SkipCounting& view) { view.placeBubble(i); });
    }
    addChild(holder);
    startBob(holder);

    addQuestionPanel();
    panel->setY(starHelper::getYPos(PANEL_Y));
}

void SkipCounting::placeBubble(std::size_t index) {
    auto bubble = placeInSlot(index, BubbleView::colorArr[index % BubbleView::colorArr.size()]);
    if (!bubble) return;
    onTouchBegan(bubble, &SkipCounting::onBubbleClick);
    // The first right bubble to arrive is kept for the hand; a later one replaces it only if that
    // one no longer exists.
    if (bubble->result && demo.expired()) demo = bubble;
    if (chosen == Layout::Moving) bubble->motion = BubbleMotion::create(bubble);

    if (index + 1 == questionVO->bubbles.size()) {
        sendBubblesPlaced();
        InstructionScreen::loop = true;
        AppConstants::instructionFlag = false;
        // In the grid the bubbles touch: beside its bubble the hand would hide the left
        // neighbour's number, so it lies lower, between that number and the one below it.
        const engine::gfx::Point shift{0, chosen == Layout::Grid ? starHelper::getHDYPos(GRID_HAND_DROP) : 0};
        later<SkipCounting>(HAND_DELAY, [shift](SkipCounting& view) { view.showTapDemo(view.demo, shift); });
    }
}

void SkipCounting::onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent&) {
    if (!tappedRight(bubble)) return;
    // endDemo() stands first so that the hand stops even when the answer time already runs.
    if (endDemo() && !timerStarted) {
        timerStarted = true;
        sendStartTimer();
    }
    popRightAtHome(bubble, LevelProxy::CORRECT_COINS);
}

}  // namespace zumora
