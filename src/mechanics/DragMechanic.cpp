/*
 * Runs a question whose bubbles are dragged. Timed calls place the bubbles one after another
 * through the subclass's newBubble, and the last one leads to the demonstration or the answer
 * time. Touches go from onTouch to onBubbleTouch, onDragMoved and endDrag, which hands the
 * released bubble to the subclass's onDrop; that can answer with flyHome, or with popAt and
 * countRightDrop. startLayout must come before scheduleBubbles, because placing needs the holder
 * it makes.
 */
#include "mechanics/DragMechanic.h"

#include <algorithm>

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/EvaluateResult.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "view/figures/PanelAtlas.h"

namespace zumora {

double DragMechanic::valueOf(const BubbleView& bubble) {
    if (const auto& eval = bubble.eval(); eval && !eval->empty()) return EvaluateResult::eval(*eval);
    return EvaluateResult::eval(bubble.value().value_or(""));
}

void DragMechanic::startLayout() {
    bubbleList.clear();
    dragged.reset();
    dragTouch = -1;
    timerStarted = false;
    holder = std::make_shared<engine::display::DisplayObjectContainer>();
    if (questionVO && questionVO->bubbles.size() > MAX_BUBBLES)
        engine::core::Trace::log("level", "item " + questionVO->itemID + " has " +
                                              std::to_string(questionVO->bubbles.size()) + " bubbles; the first " +
                                              std::to_string(MAX_BUBBLES) + " are shown");
    // The flag keeps a second layout of the same view from registering the listener again.
    if (!listening) {
        listening = true;
        addEventListener(engine::display::TouchEvent::TOUCH, this, &DragMechanic::onTouch);
    }
}

std::size_t DragMechanic::bubbleCount() const {
    return questionVO ? std::min(questionVO->bubbles.size(), MAX_BUBBLES) : 0;
}

void DragMechanic::scheduleBubbles(double firstMs, double stepMs) {
    // With firstMs 0 and stepMs 150, index 3 is placed at 450 ms. The index is captured by value
    // because the loop is over by then.
    for (std::size_t i = 0; i < bubbleCount(); ++i)
        later<DragMechanic>(firstMs + double(i) * stepMs, [i](DragMechanic& view) { view.placeBubble(i); });
}

void DragMechanic::placeBubble(std::size_t index) {
    if (!holder || index >= bubbleCount()) return;
    auto bubble = newBubble(index);
    if (!bubble) return;
    bubble->reScale();
    holder->addChild(bubble);
    bubble->startTween();
    bubbleList.push_back(bubble);
    if (AppConstants::instructionFlag) noteDemo(bubble, index);
    // Compared with the capped count: when the question has 60 bubbles, index 47 is the last.
    if (index + 1 == bubbleCount()) afterLastBubble();
}

void DragMechanic::afterLastBubble() {
    sendBubblesPlaced();
    if (AppConstants::instructionFlag && LevelProxy::DEMO_FLAG == "true" && AppConstants::curMechanicCount == 0) {
        InstructionScreen::loop = true;
        demoOwner = true;
        // Cleared after the last bubble has gone to noteDemo, so bubbles placed later are not
        // offered to it unless the flag is set again.
        AppConstants::instructionFlag = false;
        later<DragMechanic>(HAND_DELAY, [](DragMechanic& view) { view.addInstructionScreen(); });
        return;
    }
    beginAnswerTime();
}

// The callback holds the view weakly, so a hand still finishing cannot keep a removed view alive.
// The next pass goes through later and tests loop only when it runs, so a touch made in between
// ends the demonstration.
std::function<void()> DragMechanic::afterDemoPass() {
    std::weak_ptr<DragMechanic> weak = std::static_pointer_cast<DragMechanic>(self());
    return [weak] {
        if (auto view = weak.lock())
            view->later<DragMechanic>(0, [](DragMechanic& alive) {
                if (InstructionScreen::loop) alive.addInstructionScreen();
            });
    };
}

void DragMechanic::beginAnswerTime() {
    // Once per question: a second "startTimer" would fill the time bar again and wipe the
    // answer time, even after a wrong answer had spent the bonus.
    if (timerStarted) return;
    timerStarted = true;
    sendStartTimer();
}

std::shared_ptr<engine::display::DisplayObjectContainer> DragMechanic::addPanel(
    const std::string& text, double x, double y, std::shared_ptr<engine::display::DisplayObjectContainer>& textHolder) {
    auto panel = std::make_shared<engine::display::DisplayObjectContainer>();
    panel->setTouchable(false);
    panel->setX(starHelper::getXPos(x));
    panel->setY(starHelper::getYPos(y));
    auto backdrop = starHelper::getImage("inputOverlay0000", PanelAtlas::name());
    starHelper::setPivot(backdrop);
    panel->addChild(backdrop);
    // The text sits in a holder of its own so the caller can scale or fade it without the
    // backdrop.
    textHolder = std::make_shared<engine::display::DisplayObjectContainer>();
    textHolder->addChild(starHelper::getTextField(800, 100, text, 25, "dimboFW"));
    panel->addChild(textHolder);
    addChild(panel);
    return panel;
}

void DragMechanic::onTouch(engine::display::TouchEvent& event) {
    for (const auto& touch : event.touches()) {
        if (!touch.isTouching(this)) continue;
        if (touch.phase() == engine::display::TouchPhase::BEGAN) {
            // One finger drags at a time; other fingers are ignored until it lifts.
            if (dragTouch >= 0) continue;
            auto found = std::ranges::find_if(bubbleList, [&](const auto& b) { return touch.isTouching(b.get()); });
            if (found == bubbleList.end()) continue;
            dragTouch = touch.id();
            onBubbleTouch(*found);
        } else if (touch.id() == dragTouch && dragged) {
            if (touch.phase() == engine::display::TouchPhase::MOVED) {
                // The parent is looked up on every move because onBubbleTouch may have put the
                // bubble in another container, and x and y are relative to the parent.
                if (auto parent = dragged->parent()) {
                    const auto local = parent->globalToLocal({touch.globalX(), touch.globalY()});
                    dragged->setX(local.x);
                    dragged->setY(local.y);
                }
                onDragMoved(dragged);
            } else if (touch.phase() == engine::display::TouchPhase::ENDED) {
                endDrag(touch);
            }
        }
    }
}

void DragMechanic::onBubbleTouch(const std::shared_ptr<BubbleView>& bubble) {
    // A bubble caught on its way home stays with the finger.
    std::erase_if(flights, [&](const Flight& f) {
        auto flying = f.bubble.lock();
        if (flying != bubble) return !flying;
        if (auto tween = f.tween.lock()) engine::anim::Juggler::main().remove(tween.get());
        return true;
    });
    // Set before stopHand, so that a subclass can tell the held bubble from the ones it sets
    // bobbing again.
    dragged = bubble;
    bubble->pauseTween();
    if (!InstructionScreen::loop) return;
    InstructionScreen::loop = false;
    demoOwner = false;
    stopHand();
    engine::anim::Juggler::main().pauseAll();
    holdingAnimations = true;
    beginAnswerTime();
}

void DragMechanic::onDragMoved(const std::shared_ptr<BubbleView>&) {}

void DragMechanic::endDrag(const engine::display::Touch& touch) {
    // Moved into a local, which keeps the bubble alive while onDrop takes it off the view.
    auto bubble = std::move(dragged);
    dragged.reset();
    dragTouch = -1;
    onDrop(bubble, {touch.globalX(), touch.globalY()});
    engine::anim::Juggler::main().resumeAll();
    holdingAnimations = false;
}

void DragMechanic::flyHome(const std::shared_ptr<BubbleView>& bubble) {
    auto tween = engine::anim::Juggler::main().tween(bubble, FLIGHT_SECONDS, engine::anim::Easing::strongOut);
    tween->animate(engine::anim::Property::X, bubble->point.x).animate(engine::anim::Property::Y, bubble->point.y);
    std::weak_ptr<BubbleView> weak = bubble;
    tween->onComplete([weak] {
        if (auto home = weak.lock()) home->resumeTween();
    });
    // Flights whose tween no longer exists are dropped here, which keeps the list from growing
    // with every miss.
    std::erase_if(flights, [](const Flight& f) { return f.tween.expired(); });
    flights.push_back({bubble, tween});
}

void DragMechanic::forget(const std::shared_ptr<BubbleView>& bubble) {
    if (dragged == bubble) {
        dragged.reset();
        dragTouch = -1;
    }
    std::erase(bubbleList, bubble);
}

void DragMechanic::popAt(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) {
    bubble->point = point;
    forget(bubble);
    popBubble(bubble, point);
}

bool DragMechanic::countRightDrop(int pops, engine::gfx::Point point) {
    // Counts bubbles, not drops: six bubbles in pairs go 6, 4, 2, 0 with pops = 2. The test is for
    // exactly zero, so the pops of a question must add up to the count it started with.
    questionVO->noOfCorrectAns -= pops;
    const bool last = questionVO->noOfCorrectAns == 0;
    if (last) markAnswered();
    sendCorrectAnswer({1, point});
    return last;
}

void DragMechanic::takeOff(const std::shared_ptr<BubbleView>& bubble) {
    forget(bubble);
    stopBubble(bubble);
    bubble->removeFromParent(true);
}

void DragMechanic::takeOffAll() {
    takeOffBubbles(bubbleList);
    dragged.reset();
    dragTouch = -1;
    flights.clear();
}

void DragMechanic::releaseDrag() {
    // Just the view that started the demonstration may end it, since loop and the hand are shared
    // through InstructionScreen.
    if (demoOwner) {
        // A question taken away while its hand shows (a skip or an exit) ends the hand with it.
        demoOwner = false;
        InstructionScreen::loop = false;
        InstructionScreen::popBubble(false, false);
    }
    // pauseAll acts on the main juggler, so a view removed in mid-drag must resume it, or
    // animations outside the view would stay paused.
    if (holdingAnimations) {
        holdingAnimations = false;
        engine::anim::Juggler::main().resumeAll();
    }
}

}  // namespace zumora
