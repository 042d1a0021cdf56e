/*
 * Runs the home screen from its registration to its removal: it copies both stored players into
 * the run-wide fields, shows the view and turns each button's event into the next screen, gate or
 * side game. A tap on a slot starts a chain of notifications, handled in one place, that ends in
 * the domain map or in a trouble view when the progress could not be read. Nearly every control
 * passes through one flag, which is cleared before an animation, gate or screen starts and set
 * again when the player comes back. The parents' gate and the feedback form share one overlay
 * slot, so the one must be closed before the other opens.
 */
#include "screens/home/SplashScreenMediator.h"

#include <nlohmann/json.hpp>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/ModuleLoader.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Trace.h"
#include "engine/device/SessionAnalytics.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/MvcHelper.h"
#include "services/backend/BackendHelper.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "view/sound/MusicHelper.h"
#include "view/display/starHelper.h"
#include "view/components/FWSplash.h"
#include "view/components/StoreTroubleView.h"
#include "view/components/TransitionScreenView.h"
#include "model/StoreCheck.h"
#include "screens/shared/PlayStartHelper.h"
#include "screens/home/HomeOverlays.h"
#include "view/components/Overlays.h"

namespace zumora {

using nlohmann::json;

namespace {

// Copies a stored player's fields into the slot's run-wide fields; a missing record leaves them.
void copyPlayer(int slot) {
    auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, PlayStartHelper::playerKey(slot));
    // A record of any other JSON type counts as missing, because value() throws on something that
    // is not an object.
    if (!record || !record->is_object()) return;
    const json& r = *record;
    // A record that exists but lacks a field still overwrites the run-wide one: the default, empty
    // text or 0, goes through the same conversion as a stored value.
    auto text = [&r](const char* field) { return BackendHelper::recordText(r.value(field, json(""))); };
    // The cast cuts toward zero, so a number read as 12.7 is kept as 12; the best score is
    // assigned without this cast.
    auto whole = [&r](const char* field) { return int(BackendHelper::recordNumber(r.value(field, json(0)))); };
    (slot == 1 ? AppConstants::user1 : AppConstants::user2) = text("name");
    (slot == 1 ? AppConstants::SID1 : AppConstants::SID2) = text("SID");
    (slot == 1 ? AppConstants::bestScore1 : AppConstants::bestScore2) =
        BackendHelper::recordNumber(r.value("bestscore", json(0)));
    (slot == 1 ? AppConstants::levelsPlayed1 : AppConstants::levelsPlayed2) = whole("levelsPlayed");
    (slot == 1 ? AppConstants::levelsAttempted1 : AppConstants::levelsAttempted2) = whole("levelsAttempted");
    (slot == 1 ? AppConstants::itemsPlayed1 : AppConstants::itemsPlayed2) = whole("itemsPlayed");
}

}  // namespace

SplashScreenMediator::SplashScreenMediator() : ScreenMediator(NAME) {}

std::vector<std::string> SplashScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::PROGRESS_PROXY_LOADED), std::string(AppConstants::USER_PROGRESS_LOADED), SHIFTED};
}

// Loading goes in two steps: when the grade's progress is in, the player's own is asked for, and
// only when that has arrived is the map opened. SHIFTED comes last and takes this mediator off the
// facade.
void SplashScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    const std::string& name = notification.getName();
    if (name == AppConstants::PROGRESS_PROXY_LOADED) {
        sendNotification(ProgressProxy::LOAD_USER_PROGRESS);
    } else if (name == AppConstants::USER_PROGRESS_LOADED) {
        // A progress file that could not be read leaves the grade's own copy loaded: the map
        // would show starting progress and keep none of the play. The grown-up is told instead.
        if (!ProgressProxy::progressConfig.isPlayerCopy(AppConstants::curUser, AppConstants::curGrade)) {
            showProgressTrouble();
            return;
        }
        // The view stops before the switch takes it away.
        splashView->addFlag = false;
        // The controls go off before the map is asked for, so a second tap cannot start another
        // load or screen during the switch.
        removeListeners();
        PlayStartHelper::openDomainMap(NAME);
    } else if (name == SHIFTED) {
        // Must stay the last step of this branch, since removal tears the screen down.
        facade().removeMediator(NAME);
    }
}

void SplashScreenMediator::onRegister() {
    AppConstants::curMacroScreen = 0;
    MusicHelper::play(MusicHelper::MENU);
    engine::device::SessionAnalytics::current().screen("SplashScreen");
    BackendHelper::logDeviceEvents("SplashScreen-Opened");
    // Both slots are filled before the view is created, so the run-wide fields already hold the
    // stored players by then.
    copyPlayer(1);
    copyPlayer(2);

    splashView = SplashScreen_VC::create();
    setViewComponent(splashView);
    listenTo(splashView, std::string(AppConstants::POP_PRESSED), &SplashScreenMediator::onPopPressed);
    // Each lambda takes its slot by value, as the loop variable is gone when the event comes.
    for (int slot : {1, 2}) {
        splashView->addEventListener(std::string(slot == 1 ? AppConstants::PLAYER1_CLICKED : AppConstants::PLAYER2_CLICKED),
                                     scope(), [this, slot](engine::display::Event&) { onEmptySlot(slot); });
        splashView->addEventListener(
            std::string(slot == 1 ? AppConstants::PLAYER1_EDIT_CLICKED : AppConstants::PLAYER2_EDIT_CLICKED), scope(),
            [this, slot](engine::display::Event&) { onEditSlot(slot); });
    }
    listenTo(splashView->reportBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onReport);
    listenTo(splashView->settingsBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onSettings);
    listenTo(splashView->parentBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onParents);
    listenTo(splashView->feedbackBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onFeedback);
    listenTo(splashView->moreGamesBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onMoreGames);
    listenTo(splashView->gameBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onSideGame);
    if (starHelper::stageRef) starHelper::stageRef->addChild(splashView);
    splashView->start();
    TransitionScreenView::dwnAnim();
}

// Shows why the current player's progress could not be used and offers a retry. The controls stay
// off meanwhile, so the retry button is the way on. For player 2 the file looked at is User2, then
// the grade's folder, then the progress file's name, all under the data folder.
void SplashScreenMediator::showProgressTrouble() {
    removeListeners();
    const int slot = AppConstants::curUser;
    const std::string what = "Player " + std::to_string(slot) + "'s progress";
    const std::filesystem::path file = engine::core::AppFolders::data() / ("User" + std::to_string(slot)) /
                                       AppConstants::curGrade / ProgressProxy::PROGRESS_FILE;
    // The check may find nothing to report, for instance when the file has become readable since
    // the load failed; the general text then stands in, so the view always has something to show.
    StoreTrouble trouble = StoreCheck::progressFile(file, what)
                               .value_or(StoreTrouble{what, "the file cannot be read", "Check the disk, then try again.", file});
    // A view still on show takes the new text and keeps its one retry listener; a second view
    // would lie on top of it.
    if (troubleView) {
        troubleView->show(trouble);
        return;
    }
    troubleView = StoreTroubleView::create(trouble);
    troubleView->addEventListener(StoreTroubleView::RETRY_PRESSED, scope(), [this](engine::display::Event&) {
        // Looked at again by the same steps as the tap on the slot: a file still out of reach
        // shows its trouble again, a readable one opens the map (which may take this screen
        // away, so nothing of it is touched after).
        auto shown = std::move(troubleView);
        // The member was emptied by the move, so a load that fails again builds a fresh view
        // instead of writing into this one, while the local pointer keeps the old view alive until
        // the handler ends.
        shown->removeFromParent(true);
        PlayStartHelper::loadGradeOf(AppConstants::curUser);
    });
    if (starHelper::stageRef) starHelper::stageRef->addChild(troubleView);
}

// Each part may be absent, as the screen can go with or without a gate, form or trouble view open,
// so each pointer is tested before use. The classic stage is cleared here as well as the GPU
// stage.
void SplashScreenMediator::onRemove() {
    if (troubleView) troubleView->removeFromParent(true);
    troubleView.reset();
    if (splashView) {
        splashView->remove();
        splashView->removeFromParent(true);
    }
    if (Overlays::shared().FW_SPLASH) FWHelper::remove(Overlays::shared().FW_SPLASH, AppConstants::stageRef);
    FWHelper::removeAll(AppConstants::stageRef);
    if (overlay) overlay->removeFromParent(true);
    overlay.reset();
    moreGames.reset();
}

// Adapts a handler without arguments to the event call. The lambda holds a bare this, so the
// listener is registered under the mediator's scope, like the others here.
void SplashScreenMediator::listenTo(const std::shared_ptr<engine::display::DisplayObject>& object,
                                    const std::string& type, void (SplashScreenMediator::*handler)()) {
    object->addEventListener(type, scope(), [this, handler](engine::display::Event&) { (this->*handler)(); });
}

// Attaches nothing: the listeners stay in place from onRegister, and this only sets the flag they
// test and enables the view's controls. Every path that ends back on the home screen has to come
// through here, or the buttons stay dead.
void SplashScreenMediator::addListeners() {
    controlsOn = true;
    if (splashView) splashView->setControlsEnabled(true);
}

// The flag goes off together with the view's controls, so an event that still arrives is dropped
// by the handler's first line.
void SplashScreenMediator::removeListeners() {
    controlsOn = false;
    if (splashView) splashView->setControlsEnabled(false);
}

// One stored player in either slot is enough; the report card and the side game both depend on it.
bool SplashScreenMediator::anyPlayerRecord() const {
    return LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1) ||
           LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2);
}

void SplashScreenMediator::onPopPressed() {
    if (!controlsOn) return;
    // Within this tap: the grade, the grade's progress, the player's progress and the domain map.
    PlayStartHelper::loadGradeOf(AppConstants::curUser);
}

void SplashScreenMediator::onEmptySlot(int slot) { openPlayerForm(slot, false); }

void SplashScreenMediator::onEditSlot(int slot) { openPlayerForm(slot, true); }

// Slot and edit mode are handed over in run-wide fields, so both are set before the form's
// mediator is registered. Tapping empty slot 2 gives slot 2 with edit false, its edit button slot
// 2 with edit true.
void SplashScreenMediator::openPlayerForm(int slot, bool edit) {
    if (!controlsOn) return;
    removeListeners();
    splashView->removeAddHint();
    AppConstants::curPopUpUser = slot;
    AppConstants::editPopUpBool = edit;
    // A child starts typing the name as soon as the form is asked for: the letters typed while
    // it fades in wait for its nickname field.
    if (AppConstants::stage) AppConstants::stage->keepKeysForNextFocus(true);
    MvcHelper::registerMediator(PLAYER_FORM, NAME);
}

void SplashScreenMediator::onReport() {
    if (!controlsOn) return;
    if (!anyPlayerRecord()) {
        // The controls are still on at this point, so the player can go straight on to add a name.
        splashView->showAddHint();
        return;
    }
    BackendHelper::logDeviceEvents("SplashScreen-SkillTrackerClicked");
    removeListeners();
    FWHelper::addPopAnim(splashView->reportBtn, {scope(), [] {
        AppConstants::ReportFromScreen = 0;
        MvcHelper::registerMediator(REPORT_CARD, NAME);
    }});
}

void SplashScreenMediator::onSettings() {
    if (!controlsOn) return;
    BackendHelper::logDeviceEvents("SplashScreen-SettingsClicked");
    removeListeners();
    // The home screen stays beneath until the panel has arrived and says so.
    FWHelper::addPopAnim(splashView->settingsBtn, {scope(), [] {
        // A settings mediator left from an earlier opening is taken off first, so the new one does
        // not meet its own name already registered.
        MvcHelper::removeMediator(SETTINGS);
        if (auto settings = ScreenRegistry::createScreen(SETTINGS))
            ApplicationFacade::getInstance().registerMediator(settings);
    }});
}

void SplashScreenMediator::onParents() {
    if (!controlsOn) return;
    BackendHelper::logDeviceEvents("SplashScreen-ParentSectionClicked");
    removeListeners();
    FWHelper::addPopAnim(splashView->parentBtn, {scope(), [this] {
        splashView->addParentBtn();
        // The listener from onRegister sits on the button object of that time, not on the field,
        // so the button held after addParentBtn needs its own.
        listenTo(splashView->parentBtn, engine::display::Event::TRIGGERED, &SplashScreenMediator::onParents);
        // The controls were switched off before this button was added, so it is made untouchable
        // separately while the gate is up.
        splashView->parentBtn->setTouchable(false);
        openGate(GateFor::ParentsArea);
    }});
}

void SplashScreenMediator::onFeedback() {
    if (!controlsOn) return;
    BackendHelper::logDeviceEvents("SplashScreen-FeedbackClicked");
    removeListeners();
    openGate(GateFor::Feedback);
}

void SplashScreenMediator::onMoreGames() {
    if (!controlsOn) return;
    BackendHelper::logDeviceEvents("SplashScreen-MoreGamesClicked");
    // The gate's backdrop keeps the controls out of reach; they are off meanwhile all the same.
    removeListeners();
    openGate(GateFor::MoreGames);
}

// Puts up the gate and remembers, in the listeners, what it guards. The callers have already
// switched the controls off, so the path without a gate must switch them on again.
void SplashScreenMediator::openGate(GateFor target) {
    HomeOverlays* makes = HomeOverlays::current();
    overlay = makes ? makes->gate() : nullptr;
    if (!overlay) {
        engine::core::Trace::once("home-gate", "home", "no parents' gate: nothing behind it opens");
        addListeners();
        return;
    }
    // Kept only to compare addresses, never to reach the gate. After a success the slot is empty
    // or holds the feedback form, so a late cross from the old gate no longer matches and does
    // nothing.
    const engine::display::DisplayObject* gate = overlay.get();
    // One outcome per gate: the first of its two events closes it.
    for (bool success : {true, false}) {
        overlay->addEventListener(success ? ON_SUCCESS : ON_CROSS, scope(),
                                  [this, gate, target, success](engine::display::Event&) {
                                      if (overlay.get() == gate) onGateOutcome(target, success);
                                  });
    }
    if (starHelper::stageRef) starHelper::stageRef->addChild(overlay);
}

void SplashScreenMediator::closeOverlay() {
    if (overlay) overlay->removeFromParent(true);
    overlay.reset();
}

// The gate leaves first, because the feedback form goes into the same overlay slot. A cross gives
// the controls back; after a success they stay off until the opened page or form ends, or no form
// could be made.
void SplashScreenMediator::onGateOutcome(GateFor target, bool success) {
    closeOverlay();
    if (!success) {
        addListeners();
        return;
    }
    switch (target) {
        case GateFor::ParentsArea: MvcHelper::registerMediator(PARENTS_AREA, NAME); break;
        case GateFor::Feedback: {
            HomeOverlays* makes = HomeOverlays::current();
            overlay = makes ? makes->feedback() : nullptr;
            if (!overlay) {
                addListeners();
                break;
            }
            const engine::display::DisplayObject* form = overlay.get();
            // Cross and submit end alike here: the form closes and the home screen's controls
            // return. The address test lets only the first of them act.
            for (const char* outcome : {ON_CROSS, ON_SUBMIT}) {
                overlay->addEventListener(outcome, scope(), [this, form](engine::display::Event&) {
                    if (overlay.get() != form) return;
                    closeOverlay();
                    addListeners();
                });
            }
            if (starHelper::stageRef) starHelper::stageRef->addChild(overlay);
            break;
        }
        case GateFor::MoreGames: {
            removeListeners();
            // The page is held in a member until the screen is removed, and its callback gives the
            // controls back.
            moreGames = MoreGamesPage::open({scope(), [this] { addListeners(); }});
            break;
        }
    }
}

void SplashScreenMediator::onSideGame() {
    if (!controlsOn) return;
    if (!anyPlayerRecord()) {
        splashView->showAddHint();
        return;
    }
    // Off at the tap, so no second control starts another switch during the burst.
    removeListeners();
    // The lambda captures nothing of this screen, as startSideGame needs no mediator object.
    FWHelper::addPopAnim(splashView->gameBtn, {scope(), [] { startSideGame(); }});
}

void SplashScreenMediator::startSideGame() {
    BackendHelper::logDeviceEvents("SplashScreen-ZephloClicked");
    // The trailing slash lets file names be appended directly: an install folder /opt/game gives
    // /opt/game/modules/. The path applies to the side game alone and is cleared before the home
    // screen is made again.
    AppConstants::ROOT_PATH = (engine::core::AppFolders::install() / "modules").string() + "/";
    // Both belong to no screen: the home screen is removed while the side game runs.
    ModuleLoader::loadGame(
        SIDE_GAME, ModuleLoader::Callback::unowned([] { FWHelper::ExitPlatform(); }),
        ModuleLoader::Callback::unowned([] {
            AppConstants::ROOT_PATH.clear();
            // The new screen is created before the old name is removed, so when none can be made
            // the facade is left as it was.
            if (auto home = ScreenRegistry::createScreen(NAME)) {
                ApplicationFacade::getInstance().removeMediator(NAME);
                ApplicationFacade::getInstance().registerMediator(home);
            }
        }));
}

}  // namespace zumora
