#include "view/mechanics/MechanicView.h"

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "engine/core/Trace.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/Stage.h"
#include "model/LevelProxy.h"
#include "maths/questions/QuestionVO.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

// With no classic stage set, the event is dropped silently. The payload travels as std::any, so a
// receiver must cast it to the exact type stored, FeedbackPayload for a right answer.
void dispatchOnClassicStage(std::string_view type, std::any payload = {}) {
    auto stage = AppConstants::stage;
    if (!stage) return;
    engine::display::CustomEvent event{std::string(type), std::move(payload)};
    stage->dispatchEvent(event);
}

}  // namespace

void MechanicView::initHintView(std::function<void()> callback) {
    if (callback) callback();
}

void MechanicView::sendStartTimer() { dispatchOnClassicStage(START_TIMER); }

void MechanicView::sendCorrectAnswer(const FeedbackPayload& payload) {
    dispatchOnClassicStage(ON_CORRECT_ANS, payload);
}

void MechanicView::sendWrongAnswer() { dispatchOnClassicStage(ON_WRONG_ANS); }

void MechanicView::sendCompleteQuestion() { dispatchOnClassicStage(ON_COMPLETE_QUESTION); }

// Adds to what earlier questions put in the total. Without a registered level proxy nothing is
// counted.
void MechanicView::addNeededPops(double pops) {
    auto level = engine::mvc::Facade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    if (level) level->totalQues += pops;
}

void MechanicView::clearMedView() {
    if (medView) medView->removeChildren();
}

std::map<std::string, MechanicViews::Factory, std::less<>>& MechanicViews::factories() {
    // Created on first use, so a mechanic can register while other globals are still being
    // initialised, whatever their order.
    static std::map<std::string, Factory, std::less<>> all;
    return all;
}

void MechanicViews::add(std::string_view mechanicType, Factory factory) {
    factories()[std::string(mechanicType)] = std::move(factory);
}

std::shared_ptr<MechanicView> MechanicViews::create(const std::shared_ptr<QuestionVO>& question) {
    if (!question) return nullptr;
    auto found = factories().find(question->mechanicType);
    // An unknown name and an entry holding an empty function both give null, so callers must test
    // the result.
    if (found == factories().end() || !found->second) return nullptr;
    return found->second(question);
}

void MechanicViews::clear() { factories().clear(); }

namespace {
// The bool exists so that its initialiser registers this reset at start-up. Once the reset has
// run, the factory table is empty and create() returns null until the mechanics are added again.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("MechanicView", engine::core::RunState::Depth::Game, [] {
        MechanicView::medView.reset();
        MechanicViews::clear();
    });
}  // namespace

}  // namespace zumora
