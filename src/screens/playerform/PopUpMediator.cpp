/*
 * Puts the form on the stage and turns its two events into the next screen. A saved new player
 * starts a chain: loadGradeOf, then a progress notification that requests the player's own
 * progress, then a second one that opens the domain map. Removal takes down the view and its field
 * and resumes the session recording paused at registration.
 */
#include "screens/playerform/PopUpMediator.h"

#include "engine/mvc/Facade.h"
#include "model/AppConstants.h"
#include "engine/device/SessionAnalytics.h"
#include "frame/MvcHelper.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "view/display/starHelper.h"
#include "screens/shared/PlayStartHelper.h"

namespace zumora {

PopUpMediator::PopUpMediator() : ScreenMediator(NAME) {}

std::vector<std::string> PopUpMediator::listNotificationInterests() const {
    return {std::string(AppConstants::PROGRESS_PROXY_LOADED), std::string(AppConstants::USER_PROGRESS_LOADED)};
}

// The two steps depend on their order: the map opens on the second notification, which follows the
// request sent on the first.
void PopUpMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() == AppConstants::PROGRESS_PROXY_LOADED) {
        sendNotification(ProgressProxy::LOAD_USER_PROGRESS);
    } else if (notification.getName() == AppConstants::USER_PROGRESS_LOADED) {
        PlayStartHelper::openDomainMap(NAME);
    }
}

void PopUpMediator::onRegister() {
    // Every value other than 2 falls back to slot 1.
    slot = AppConstants::curPopUpUser == 2 ? 2 : 1;
    editing = AppConstants::editPopUpBool;
    popUp = PopUp::create(slot);
    setViewComponent(popUp);
    // The child's typing stays out of the session recording while the form is open.
    engine::device::SessionAnalytics::current().pause();
    popUp->addEventListener(PopUp::UPDATE_PRESSED, scope(), [this](engine::display::Event&) { updatePressed(); });
    popUp->addEventListener(PopUp::CANCEL_PRESSED, scope(), [this](engine::display::Event&) { cancelPressed(); });
    if (starHelper::stageRef) starHelper::stageRef->addChild(popUp);
    popUp->traceOffers();
}

void PopUpMediator::onRemove() {
    if (AppConstants::stage) AppConstants::stage->keepKeysForNextFocus(false);
    if (popUp) {
        popUp->onRemove();
        // The field is not a child of the view, so removing the view alone would leave it on
        // screen.
        if (popUp->inputTF1) popUp->inputTF1->removeFromParent(true);
        popUp->removeFromParent(true);
    }
    // Outside the check on popUp, so it balances the pause in every case.
    engine::device::SessionAnalytics::current().resume();
}

void PopUpMediator::updatePressed() {
    // Leaves the stage on both paths, while the popUp member keeps the view alive during its own
    // event.
    popUp->removeFromParent();
    if (editing) {
        MvcHelper::registerMediator(HOME, NAME);
        return;
    }
    AppConstants::curUser = slot;
    // For a new player this is the id the form has just stored for the slot; it is set before the
    // loading starts.
    SessionConstants::SID = slot == 1 ? AppConstants::SID1 : AppConstants::SID2;
    // Within the save touch: the grade, its progress, the player's progress and the domain map.
    PlayStartHelper::loadGradeOf(slot);
}

void PopUpMediator::cancelPressed() { MvcHelper::registerMediator(HOME, NAME); }

}  // namespace zumora
