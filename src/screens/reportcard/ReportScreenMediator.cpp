/*
 * Runs the report screen around one repeated cycle: set the player and grade, replace the progress
 * model, and build a new card when that model announces itself. Opening the screen, changing child
 * and changing grade all enter this cycle through loadProgress. Leaving goes either back to the
 * opening screen or into a replay, and the leaving flag lets just the first of these through. The
 * static page fields outlive the mediator, so a later card can reopen the page a replay began on.
 */
#include "screens/reportcard/ReportScreenMediator.h"

#include <algorithm>

#include "engine/core/RunState.h"
#include "engine/device/SessionAnalytics.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ReportData.h"
#include "model/SessionConstants.h"
#include "services/backend/BackendHelper.h"
#include "view/components/LoadingScreen.h"
#include "view/components/TransitionScreenView.h"
#include "view/display/starHelper.h"
#include "view/sound/MusicHelper.h"
#include "view/components/Overlays.h"

namespace zumora {

using engine::display::Event;

ReportScreenMediator::ReportScreenMediator() : ScreenMediator(NAME) {}

std::vector<std::string> ReportScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::PROGRESS_PROXY_LOADED)};
}

void ReportScreenMediator::onRegister() {
    MusicHelper::play(MusicHelper::MENU);
    BackendHelper::logDeviceEvents("SkillTracker-Opened");
    engine::device::SessionAnalytics::current().screen("Skill Tracker");
    setReportView();
}

void ReportScreenMediator::setReportView() {
    // A value other than 1 is stored as 2, so later readers see one of two players.
    AppConstants::curUser = AppConstants::curUser == 1 ? 1 : 2;
    // The grade must be set before loadProgress, because the new model reads that grade's file.
    AppConstants::setGradeData(ReportData::playerGrade(AppConstants::curUser));
    loadProgress();
}

void ReportScreenMediator::loadProgress() {
    // The new model reads the grade's file and answers "progress_proxy_loaded" at once.
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    // The old model goes first, so that buildCard retrieves the new one. The card is already
    // rebuilt when registerProxy returns.
    facade.removeProxy(ProgressProxy::NAME);
    facade.registerProxy(std::make_shared<ProgressProxy>());
}

void ReportScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() == AppConstants::PROGRESS_PROXY_LOADED) buildCard();
}

void ReportScreenMediator::buildCard() {
    progressProxy = std::dynamic_pointer_cast<ProgressProxy>(facade().retrieveProxy(ProgressProxy::NAME));
    // Without a model of the expected type the present card stays as it is.
    if (!progressProxy) return;
    // On the first load there is no card yet; on later loads the old one is taken down before its
    // successor is made.
    if (reportCard) {
        // The shared loading overlay outlives the card it covered.
        if (Overlays::shared().loadingScreen) Overlays::shared().loadingScreen->stop();
        reportCard->removeFromParent(true);
    }
    reportCard = ReportCardView::create(progressProxy);
    reportCard->addEventListener(ReportCardView::BACK_PRESSED, scope(), [this](Event&) { onBackClick(); });
    reportCard->addEventListener(ReportCardView::CHANGE_PRESSED, scope(), [this](Event&) { changePressed(); });
    reportCard->addEventListener(ReportCardView::GRADE_CHANGE, scope(), [this](Event&) { onGradeChange(); });
    setViewComponent(reportCard);
    if (starHelper::stageRef) starHelper::stageRef->addChild(reportCard);
    // From here on the model holds the player's own progress, which the maps and the next
    // level end show and save.
    sendNotification(ProgressProxy::LOAD_USER_PROGRESS);
}

void ReportScreenMediator::changePressed() {
    if (!reportCard) return;
    // The card has already turned to the other child, so its curUser names the player to load.
    AppConstants::curUser = reportCard->curUser;
    AppConstants::setGradeData(ReportData::playerGrade(AppConstants::curUser));
    loadProgress();
}

void ReportScreenMediator::onGradeChange() {
    // A second tap opens no second picker, and none opens once the screen is being left.
    if (picker || leaving) return;
    picker = GradePicker::create();
    // The picker reports once; whatever it says later is not heard.
    picker->addEventListener(GradePicker::ON_CANCEL, scope(), [this](Event&) { closePicker(); });
    picker->addEventListener(GradePicker::ON_GRADE_CHANGE, scope(), [this](Event& e) {
        auto* target = dynamic_cast<GradePicker*>(e.currentTarget().get());
        // The grade is read before closePicker lets go of the picker. If the cast fails, -1 is
        // passed on and onReturn ignores it.
        int chosen = target ? target->newGrade : -1;
        closePicker();
        onReturn(chosen);
    });
    if (starHelper::stageRef) starHelper::stageRef->addChild(picker);
}

void ReportScreenMediator::closePicker() {
    if (!picker) return;
    // Moving the pointer out empties the member at once, so a nested call returns at the check
    // above, while the local copy keeps the picker alive until the end, even when one of its own
    // events led here.
    auto gone = std::move(picker);
    gone->removeEventListeners();
    gone->removeFromParent(true);
}

void ReportScreenMediator::onReturn(int newGrade) {
    // Grades 1 to 5 are accepted; anything else, such as -1, leaves the card and the stored grade
    // unchanged.
    if (newGrade < 1 || newGrade > 5) return;
    const int slot = AppConstants::curUser == 1 ? 1 : 2;
    AppConstants::setGradeData(newGrade);
    auto key = slot == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2;
    // The record is a clone, so the new grade reaches the store through addObject. A missing or
    // non-object record is not created here.
    if (auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key); record && record->is_object()) {
        (*record)["grade"] = newGrade;
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *record);
    }
    // Loading comes after saving, because the new card takes its grade from the player's record.
    loadProgress();
}

void ReportScreenMediator::leave() {
    // Nothing in this class sets the flag back; the next mediator object starts with false.
    leaving = true;
    if (reportCard) reportCard->setTouchable(false);
}

void ReportScreenMediator::onBackClick() {
    if (leaving) return;
    leave();
    // Back forgets the replay's page and domain, so the next opening starts on Summary.
    screenNumber = 0;
    lastMacroNumber = -1;
    lastMacroName.clear();
    // The screen changes in the callback of the transition, not at the tap itself.
    TransitionScreenView::upAnim({scope(), [this] { starSplashScreen(); }});
}

void ReportScreenMediator::starSplashScreen() {
    AppConstants::activityBool = false;
    // 1 leads to the domain map, 2 to the level list, and any other value to the home screen.
    std::string target = AppConstants::ReportFromScreen == 1   ? DOMAIN_MAP
                         : AppConstants::ReportFromScreen == 2 ? LEVEL_LIST
                                                               : HOME;
    // The level list shows the domain it showed before; after a change of grade or child that
    // domain may not be in the grade, and the domain map is shown instead.
    if (target == LEVEL_LIST && progressProxy) {
        nlohmann::json domains = progressProxy->getAllMacroLevels();
        bool known = std::any_of(domains.begin(), domains.end(), [](const nlohmann::json& d) {
            return ReportData::text(d, "name") == ProgressProxy::curMacroLevlName;
        });
        if (!known) target = DOMAIN_MAP;
    }
    MvcHelper::registerMediator(target, NAME, false);
}

void ReportScreenMediator::replay(const std::string& domain, const std::string& level, int fromTab, int macroNumber,
                                  const std::string& macroName) {
    auto screen = ApplicationFacade::getInstance().retrieveMediator<ReportScreenMediator>(NAME);
    if (screen) {
        // A repeated tap ends here, before it can overwrite the level chosen by the first one.
        if (screen->leaving) return;
        screen->leave();
    }
    // Stored in static fields because this mediator may be gone before the level ends; the next
    // card reads them when it is built.
    screenNumber = fromTab;
    lastMacroNumber = macroNumber;
    lastMacroName = macroName;
    // The level must be named and activityBool set before the level list is registered, as that
    // screen starts the level from them.
    AppConstants::macroName = domain;
    AppConstants::microName = level;
    AppConstants::activityBool = true;
    MvcHelper::registerMediator(LEVEL_LIST, NAME);
}

void ReportScreenMediator::onRemove() {
    // The picker sits on the stage beside the card, not inside it, so it has to be closed
    // separately.
    closePicker();
    if (Overlays::shared().loadingScreen) Overlays::shared().loadingScreen->stop();
    if (reportCard) reportCard->removeFromParent(true);
    reportCard.reset();
    progressProxy.reset();
    starHelper::removeAll();
    FWHelper::removeAll(AppConstants::stageRef);
}

namespace {
// The initializer exists to run RunState::add at program start. The callback returns the static
// fields to their header defaults, which a new mediator object would not do.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("ReportScreenMediator", engine::core::RunState::Depth::Game, [] {
        ReportScreenMediator::screenNumber = 0;
        ReportScreenMediator::lastMacroNumber = -1;
        ReportScreenMediator::lastMacroName.clear();
    });
}  // namespace

}  // namespace zumora
