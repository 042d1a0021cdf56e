#include "screens/parents/ParentScreenMediator.h"

#include "engine/device/SessionAnalytics.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "model/AppConstants.h"
#include "services/backend/BackendHelper.h"
#include "view/components/TransitionScreenView.h"
#include "view/display/starHelper.h"
#include "screens/home/SplashScreenMediator.h"
#include "view/sound/MusicHelper.h"

namespace zumora {

ParentScreenMediator::ParentScreenMediator() : ScreenMediator(NAME) {}

void ParentScreenMediator::onRegister() {
    MusicHelper::play(MusicHelper::MENU);
    BackendHelper::logDeviceEvents("ParentSection-Opened");
    auto& analytics = engine::device::SessionAnalytics::current();
    analytics.screen("Parent Section");
    analytics.pause();
    auto dashboard = ParentView::create();
    setViewComponent(dashboard);
    dashboard->addEventListener(ParentView::BACK_PRESSED, scope(), [this](engine::display::Event&) { onBackPressed(); });
    if (starHelper::stageRef) starHelper::stageRef->addChild(dashboard);
    dashboard->showField();
    dashboard->traceOffers();
    TransitionScreenView::dwnAnim();
}

void ParentScreenMediator::onRemove() {
    if (auto dashboard = parentView()) {
        dashboard->onRemove();
        dashboard->removeFromParent();
    }
    FWHelper::removeAll(starHelper::stageRef);
    FWHelper::removeAll(AppConstants::stageRef);
    engine::device::SessionAnalytics::current().resume();
}

void ParentScreenMediator::onBackPressed() { MvcHelper::registerMediator(SplashScreenMediator::NAME, NAME); }

}  // namespace zumora
