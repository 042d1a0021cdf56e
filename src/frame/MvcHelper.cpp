/*
 * Carries out a screen switch in two steps: registerMediator stores both names in static fields,
 * and switchScreens reads them back, at once or when the transition calls it. The old screen is
 * removed before the new one is created, so the two are never registered together by this path.
 */
#include "frame/MvcHelper.h"

#include <cstdlib>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/PlayTrace.h"
#include "view/components/TransitionScreenView.h"
#include "engine/core/RunState.h"

namespace zumora {

void MvcHelper::registerMediator(const std::string& newMediator, const std::string& prevMediator,
                                 bool transitionFlag) {
    newMediatorName = newMediator;
    prevMediatorName = prevMediator;
    AppConstants::prevMediator = prevMediator;
    if (prevMediator.empty()) transitionFlag = false;
    if (transitionFlag) {
        // The callback captures nothing and works on static state alone, so it needs no owner.
        TransitionScreenView::upAnim(engine::anim::OwnedCall<void()>::unowned([] { switchScreens(); }));
    } else {
        switchScreens();
    }
}

void MvcHelper::removeMediator(const std::string& mediator) {
    ApplicationFacade::getInstance().removeMediator(mediator);
}

void MvcHelper::switchScreens() {
    // Copies: a screen's removal step may itself start another switch.
    const std::string next = newMediatorName;
    const std::string previous = prevMediatorName;
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    if (!previous.empty()) facade.removeMediator(previous);
    // Clears an instance already registered under the new name, so switching a screen to itself
    // also builds a fresh one.
    facade.removeMediator(next);
    if (PlayTrace* trace = PlayTrace::current()) trace->screen(next);
    auto screen = ScreenRegistry::createScreen(next);
    if (!screen) {
        if (stopOnUnknownScreen) std::abort();
        // Neither name has a screen registered by this switch at this point.
        return;
    }
    facade.registerMediator(std::move(screen));
}

namespace {
// The variable exists only for its initializer, which adds the reset step during static
// initialization.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("MvcHelper", engine::core::RunState::Depth::Game, [] {
        MvcHelper::newMediatorName.clear();
        MvcHelper::prevMediatorName.clear();
#ifdef NDEBUG
        MvcHelper::stopOnUnknownScreen = false;
#else
        MvcHelper::stopOnUnknownScreen = true;
#endif
    });
}  // namespace

}  // namespace zumora
