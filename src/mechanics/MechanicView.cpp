/*
 * Holds the tools shared by the question views: events to the stage, sounds, bubble movement,
 * clean-up and the repeating tap demonstration, together with the table that creates a view from a
 * question's mechanic type. Views report progress only through events on AppConstants::stage, so
 * they need no link to whoever listens. Clean-up follows a fixed order, first delayed steps, then
 * bubbles, then the remaining children. The static container and the factory table outlive single
 * views and are emptied by a registered run reset.
 */
#include "mechanics/MechanicView.h"

#include <algorithm>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "engine/core/Trace.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/Stage.h"
#include "model/LevelProxy.h"
#include "maths/questions/QuestionVO.h"
#include "engine/core/RunState.h"
#include "engine/anim/Juggler.h"
#include "frame/Effects.h"
#include "view/components/BubbleMotion.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "mechanics/FeedBackMediator.h"
#include "view/sound/SoundHelper.h"

namespace zumora {

namespace {

constexpr std::string_view ARRIVAL_SOUNDS[] = {SoundHelper::BUBBLE1, SoundHelper::BUBBLE2, SoundHelper::BUBBLE3,
                                               SoundHelper::BUBBLE4, SoundHelper::BUBBLE5};
constexpr double BOB_DROP = 20;
constexpr double BOB_SECONDS = 1;
constexpr double POP_BURST_MS = 600;

// Without a stage the event is dropped silently. A listener has to read the payload back with the
// exact type stored in the std::any, such as FeedbackPayload for a correct answer.
void dispatchOnClassicStage(std::string_view type, std::any payload = {}) {
    auto stage = AppConstants::stage;
    if (!stage) return;
    engine::display::CustomEvent event{std::string(type), std::move(payload)};
    stage->dispatchEvent(event);
}

}  // namespace

// There is no hint to wait for here, so the callback runs at once, before this call returns.
void MechanicView::initHintView(std::function<void()> callback) {
    if (callback) callback();
}

void MechanicView::sendStartTimer() { dispatchOnClassicStage(START_TIMER); }

void MechanicView::sendCorrectAnswer(const FeedbackPayload& payload) {
    dispatchOnClassicStage(ON_CORRECT_ANS, payload);
}

void MechanicView::sendWrongAnswer() { dispatchOnClassicStage(ON_WRONG_ANS); }

void MechanicView::sendCompleteQuestion() { dispatchOnClassicStage(ON_COMPLETE_QUESTION); }

// The flag lets the event out only once while it stays set, however often a view calls this.
void MechanicView::sendBubblesPlaced() {
    if (placed) return;
    placed = true;
    dispatchOnClassicStage(BUBBLES_PLACED);
}

// Raises the level's total by the pops this question needs; without a registered LevelProxy
// nothing is counted.
void MechanicView::addNeededPops(double pops) {
    auto level = engine::mvc::Facade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    if (level) level->totalQues += pops;
}

void MechanicView::clearMedView() {
    if (medView) medView->removeChildren();
}

// Indices 0 to 4 each have their own sound. From 5 on it is silent, unless repeatLast is set,
// which plays the fifth sound again.
void MechanicView::playArrivalSound(std::size_t index, bool repeatLast) {
    constexpr std::size_t sounds = std::size(ARRIVAL_SOUNDS);
    if (index < sounds || repeatLast) SoundHelper::play(ARRIVAL_SOUNDS[std::min(index, sounds - 1)]);
}

// The bob from startBob() repeats without end, so it has to be killed here; otherwise it would go
// on changing a bubble that has left the screen.
void MechanicView::stopBubble(const std::shared_ptr<BubbleView>& bubble) {
    // The squash, the bob and the rise all run on the bubble itself.
    bubble->onRemove();
    engine::anim::Juggler::killEverywhere(bubble);
    bubble->motion.reset();
}

// The burst appears at the given point, which need not be the bubble's own position. Movement
// stops before the bubble is taken off.
void MechanicView::popBubble(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point at) {
    stopBubble(bubble);
    bubble->removeFromParent(true);
    FeedBackMediator::addPopAnim(at.x, at.y, POP_BURST_MS);
    SoundHelper::play(SoundHelper::POP);
}

void MechanicView::wobble(const std::shared_ptr<engine::display::DisplayObject>& object, double peak) {
    FWHelper::scaleUpDwn(object, peak, peak, 0.1, 0.1, 0);
}

void MechanicView::startBob(const std::shared_ptr<engine::display::DisplayObject>& object) {
    engine::anim::Juggler::main()
        .tween(object, BOB_SECONDS, &engine::anim::Easing::linear)
        ->animateBy(engine::anim::Property::Y, starHelper::getYPos(BOB_DROP) - starHelper::getYPos(0))
        .yoyo()
        .repeat(-1);
}

// The home is kept in display units in point, apart from x and y, so it survives when a drag or
// bob moves the bubble.
void MechanicView::placeHome(const std::shared_ptr<BubbleView>& bubble, double designX, double designY) {
    bubble->point = {starHelper::getXPos(designX), starHelper::getYPos(designY)};
    bubble->setX(bubble->point.x);
    bubble->setY(bubble->point.y);
}

// The loop flag falls before the screen closes, so a demonstration pass that ends now can't start
// another through showTapDemo(). Returns false when no demonstration was running.
bool MechanicView::endDemo() {
    if (!InstructionScreen::loop) return false;
    InstructionScreen::loop = false;
    InstructionScreen::popBubble(false, false);
    return true;
}

void MechanicView::takeOffBubbles(std::vector<std::shared_ptr<BubbleView>>& list) {
    for (const auto& bubble : list) {
        stopBubble(bubble);
        bubble->removeFromParent(true);
    }
    list.clear();
}

// Delayed steps are cancelled first, so none of them can add something to the view once it has
// been emptied.
void MechanicView::clearView() {
    cancelLater();
    removeAllBubbles();
    removeChildren(0, -1, true);
    clearMedView();
}

void MechanicView::cancelLater() {
    // self() gives null while no shared pointer owns the view; then there is nothing to cancel.
    if (auto me = self()) engine::anim::TimerQueue::cancelEverywhere(me);
}

// Each finished pass calls this again, so the hand repeats until the bubble or the view is gone or
// endDemo() clears the loop flag. The callback holds weak pointers only, so a waiting
// demonstration keeps neither of them alive.
void MechanicView::showTapDemo(const std::weak_ptr<BubbleView>& bubble, engine::gfx::Point handShift) {
    auto target = bubble.lock();
    auto me = std::static_pointer_cast<MechanicView>(self());
    if (!target || !me || !InstructionScreen::loop) return;
    std::weak_ptr<MechanicView> view = me;
    InstructionScreen::addDemoScreen(me, target, nullptr, [view, bubble, handShift] {
        if (auto alive = view.lock()) alive->showTapDemo(bubble, handShift);
    }, handShift);
}

// A static inside the function is built at its first use, so factories can be added during static
// initialisation whatever the order of the source files.
std::map<std::string, MechanicViews::Factory, std::less<>>& MechanicViews::factories() {
    static std::map<std::string, Factory, std::less<>> all;
    return all;
}

// Adding a type a second time replaces its earlier factory.
void MechanicViews::add(std::string_view mechanicType, Factory factory) {
    factories()[std::string(mechanicType)] = std::move(factory);
}

// Gives null for a null question, a type without an entry or an empty factory, so callers must
// check the result.
std::shared_ptr<MechanicView> MechanicViews::create(const std::shared_ptr<QuestionVO>& question) {
    if (!question) return nullptr;
    auto found = factories().find(question->mechanicType);
    if (found == factories().end() || !found->second) return nullptr;
    return found->second(question);
}

void MechanicViews::clear() { factories().clear(); }

namespace {
// The variable exists only so that its initialiser registers the reset at program start. After a
// reset the table is empty, and create() returns null until factories are added again.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("MechanicView", engine::core::RunState::Depth::Game, [] {
        MechanicView::medView.reset();
        MechanicViews::clear();
    });
}  // namespace

}  // namespace zumora
