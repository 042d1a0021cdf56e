/*
 * Connects the domain map's view with the progress model and the other screens. Registering it
 * requests the domain records, and their arrival builds the view and hooks up its events, which
 * lead to the level list, the home screen or the grade picker. A grade change swaps the progress
 * model, waits for two load notifications in turn and then registers the map anew. One flag marks
 * that wait, so the same notifications at other times are ignored.
 */
#include "screens/topicmap/MacrolevelScreenMediator.h"

#include <nlohmann/json.hpp>

#include "engine/anim/TimerQueue.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "frame/PlayTrace.h"
#include "frame/StartupServices.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "services/backend/BackendHelper.h"
#include "view/components/GradePicker.h"
#include "view/display/starHelper.h"
#include "screens/topicmap/MacroLevelScreen_VC.h"
#include "screens/shared/PlayStartHelper.h"
#include "view/sound/MusicHelper.h"

namespace zumora {

using nlohmann::json;

MacrolevelScreenMediator::MacrolevelScreenMediator() : ScreenMediator(NAME) {}

std::shared_ptr<MacroLevelScreen_VC> MacrolevelScreenMediator::mapView() const { return view<MacroLevelScreen_VC>(); }

// handleNotification() receives only the names listed here, so a new branch there needs its name
// added.
std::vector<std::string> MacrolevelScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::SET_MACRO_LEVELS), std::string(AppConstants::PROGRESS_PROXY_LOADED),
            std::string(AppConstants::USER_PROGRESS_LOADED)};
}

void MacrolevelScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    const std::string& name = notification.getName();
    if (name == AppConstants::SET_MACRO_LEVELS) {
        // The view is built once; later records are ignored while it exists. A body that is not
        // JSON counts as an empty list and leaves just the recommended icon.
        if (!getViewComponent()) build(notification.bodyAs<json>() ? *notification.bodyAs<json>() : json::array());
    } else if (name == AppConstants::PROGRESS_PROXY_LOADED) {
        // Only the progress of a new grade is followed up; the level end's saves are not.
        if (changingGrade) sendNotification(ProgressProxy::LOAD_USER_PROGRESS);
    } else if (name == AppConstants::USER_PROGRESS_LOADED) {
        if (!changingGrade) return;
        // The flag is cleared before the map is registered again, as this mediator is the one
        // being replaced. A new one is needed because an existing view is never rebuilt for other
        // records.
        changingGrade = false;
        MvcHelper::registerMediator(NAME, NAME, false);
    }
}

void MacrolevelScreenMediator::onRegister() {
    StartupServices::run(&StartupServices::logScreen, "Topic Screen");
    BackendHelper::logDeviceEvents("TopicScreen-Opened", json{{"Player", AppConstants::curUser}});
    AppConstants::curMicroScreen = 0;
    AppConstants::recoLevel = false;
    AppConstants::activityBool = false;
    MusicHelper::play(MusicHelper::MENU);
    // The request goes last, since the answer may arrive within this call and build the view from
    // the session values set above.
    sendNotification(std::string(AppConstants::GET_MACRO_LEVELS));
}

void MacrolevelScreenMediator::build(const json& records) {
    auto map = MacroLevelScreen_VC::create(records);
    setViewComponent(map);
    map->addEventListener(std::string(MacroLevelScreen_VC::MACRO_LEVEL_PRESSED), this, &MacrolevelScreenMediator::onMacroLevel);
    map->addEventListener(std::string(MacroLevelScreen_VC::BACK_PRESSED), this, &MacrolevelScreenMediator::onBack);
    map->addEventListener(std::string(MacroLevelScreen_VC::GRADE_CHANGE), this, &MacrolevelScreenMediator::onGradeLabel);
    if (auto stage = starHelper::stageRef) stage->addChild(map);
    // Coming from the home screen the map stands at once. Otherwise its content fades in over the
    // background, which is not part of content and shows from the start.
    if (AppConstants::prevMediator != HOME) {
        map->content->setAlpha(0);
        FWHelper::fadeIn(map->content, 0.4);
    }
}

void MacrolevelScreenMediator::onMacroLevel(engine::display::Event&) { MvcHelper::registerMediator(LEVEL_LIST, NAME, false); }

// The home screen is registered here directly, so prevMediator is set by hand. The map's own
// removal is put off because this handler is still running inside an event of the map's view.
void MacrolevelScreenMediator::onBack(engine::display::Event&) {
    AppConstants::prevMediator = NAME;
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.removeMediator(HOME);
    if (PlayTrace* trace = PlayTrace::current()) trace->screen(HOME);
    if (auto home = ScreenRegistry::createScreen(HOME)) facade.registerMediator(std::move(home));
    // The map goes on the next turn, once the home screen stands.
    engine::anim::TimerQueue::main()->delayedCall(0, [] { ApplicationFacade::getInstance().removeMediator(NAME); }, scope());
}

void MacrolevelScreenMediator::onGradeLabel(engine::display::Event&) {
    // A second tap must not open another picker, nor start a new change while the last one is
    // still loading.
    if (picker || changingGrade) return;
    picker = GradePicker::create();
    picker->addEventListener(GradePicker::ON_CANCEL, scope(), [this](engine::display::Event&) { closePicker(); });
    picker->addEventListener(GradePicker::ON_GRADE_CHANGE, scope(), [this](engine::display::Event&) {
        // The picker reports once; a second report finds it gone.
        if (!picker) return;
        // The grade is read before closePicker(), which empties the pointer.
        const int grade = picker->newGrade;
        closePicker();
        const int user = AppConstants::curUser;
        // Only slots 1 and 2 and grades 1 to 5 are accepted; anything else just closes the picker
        // and changes nothing.
        if ((user != 1 && user != 2) || grade < 1 || grade > 5) return;
        AppConstants::setGradeData(grade);
        const std::string key = PlayStartHelper::playerKey(user);
        // The session grade is already set, so without a stored record the change holds for the
        // session but is not written to storage.
        if (auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key); record && record->is_object()) {
            (*record)["grade"] = grade;
            LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *record);
        }
        // The flag must be up before the new model is registered: the model reports its load
        // during registerProxy(), and handleNotification() would pass over that report otherwise.
        changingGrade = true;
        ApplicationFacade& facade = ApplicationFacade::getInstance();
        facade.removeProxy(ProgressProxy::NAME);
        facade.registerProxy(std::make_shared<ProgressProxy>());
    });
    if (auto stage = starHelper::stageRef) stage->addChild(picker);
}

void MacrolevelScreenMediator::closePicker() {
    if (!picker) return;
    // The member is emptied first, so anything triggered by the removal finds no picker. The local
    // pointer keeps the object alive until removal is done, even when the picker's own event led
    // here.
    auto closing = std::move(picker);
    picker.reset();
    closing->removeFromParent(true);
}

void MacrolevelScreenMediator::onRemove() {
    // The picker sits on the stage beside the map, not inside it, so removing the map would leave
    // it standing.
    closePicker();
    if (auto map = mapView()) map->remove();
    FWHelper::removeAll(AppConstants::stageRef);
}

}  // namespace zumora
