#include "screens/settings/SettingScreenMediator.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/core/AppFolders.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/store/StoreCommit.h"
#include "engine/mvc/Notification.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "services/backend/BackendHelper.h"
#include "services/content/ProductHelper.h"
#include "view/components/LoadingScreen.h"
#include "view/display/starHelper.h"
#include "screens/shared/PlayStartHelper.h"
#include "screens/home/SplashScreenMediator.h"
#include "view/sound/MusicHelper.h"
#include "view/components/Overlays.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

SettingScreenMediator::SettingScreenMediator() : ScreenMediator(NAME) {}

std::vector<std::string> SettingScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::PROGRESS_PROXY_LOADED)};
}

void SettingScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() != AppConstants::PROGRESS_PROXY_LOADED || resetPending == 0) return;
    const int slot = resetPending;
    resetPending = 0;
    auto proxy = facade().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
    if (!proxy) return;
    if (slot == 1) proxy->resetProgressXML1();
    else proxy->resetProgressXML2();
}

void SettingScreenMediator::onRegister() {
    MusicHelper::play(MusicHelper::MENU);
    engine::device::SessionAnalytics::current().screen("Setting Screen");
    auto panel = SettingView::create();
    setViewComponent(panel);
    if (starHelper::stageRef) starHelper::stageRef->addChild(panel);
    panel->addEventListener(SettingView::SHIFTED, scope(),
                            [this](engine::display::Event&) { sendNotification(SplashScreenMediator::SHIFTED); });
    panel->addEventListener(SettingView::BACK_PRESSED, scope(), [this](engine::display::Event&) { onBackPressed(); });
    for (const char* reset : {SettingView::RESET_PLAYER1, SettingView::RESET_PLAYER2})
        panel->addEventListener(reset, scope(), [this](engine::display::Event&) { onReset(); });
    panel->addEventListener(SettingView::UPDATE_PRESSED, scope(), [this](engine::display::Event&) { onUpdate(); });
}

void SettingScreenMediator::onRemove() {
    // Neither the update nor its loading overlay outlives the panel that started it.
    if (updating) ProductHelper::cancel();
    endUpdate();
    if (auto panel = settingView()) panel->removeFromParent();
}

void SettingScreenMediator::onReset() {
    auto panel = settingView();
    const int slot = panel ? panel->curUser : 0;
    if (slot != 1 && slot != 2) return;
    // The reset works on the grade of the slot's player, or on the grade set last.
    if (auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, PlayStartHelper::playerKey(slot));
        record && record->is_object() && record->contains("grade"))
        AppConstants::setGradeData(int(BackendHelper::recordNumber((*record)["grade"])));
    // The slot's records and its progress files go back to unplayed as one save: a run
    // stopped in the middle never keeps the old child's stars for the next player made here.
    engine::store::StoreCommit reset("player reset");
    if (slot == 1) LocalStorage::resetUser1();
    else LocalStorage::resetUser2();
    facade().removeProxy(ProgressProxy::NAME);
    // The new model's notification comes back here at once.
    resetPending = slot;
    facade().registerProxy(std::make_shared<ProgressProxy>());
    resetPending = 0;
    reset.commit();
}

namespace {
// The registered progress model, or without one (no player chosen, made or reset in this run) an
// unregistered one, so nothing else hears of what it reads.
std::shared_ptr<ProgressProxy> gradeModel(engine::mvc::Facade& facade) {
    auto proxy = facade.retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
    return proxy ? proxy : std::make_shared<ProgressProxy>();
}
}  // namespace

void SettingScreenMediator::onUpdate() {
    if (updating) return;
    updating = true;
    auto loading = LoadingScreen::shared();
    // The overlay covers the panel but not its back button, which stays usable and cancels
    // the update.
    auto panel = settingView();
    if (panel && panel->backBtn && panel->getChildIndex(panel->backBtn.get()) >= 0)
        panel->addChildAt(loading, panel->getChildIndex(panel->backBtn.get()));
    else if (starHelper::stageRef)
        starHelper::stageRef->addChild(loading);
    gradeModel(facade())->updateAppProgressConfig("get", false, false);
    // The update patches a grade copy of its own, read afresh: the loaded document may be
    // another by the time it answers, and nothing of it is kept unless this panel still stands.
    auto grade = std::make_shared<ProgressDocument>();
    if (!grade->load(engine::core::AppFolders::data() / AppConstants::curGrade / ProgressProxy::PROGRESS_FILE,
                     ProgressDocument::Kind::GradeCopy, 0, AppConstants::curGrade)) {
        endUpdate();  // no grade copy to update (its template is missing); the trace says why
        return;
    }
    ProductHelper::updateData(grade, {scope(), [this](const std::shared_ptr<ProgressDocument>& patched) {
                                          onUpdated(*patched);
                                      }});
}

void SettingScreenMediator::onUpdated(ProgressDocument& patched) {
    if (!updating) return;
    // The patched copy becomes the loaded document and is stored as the grade's own copy,
    // without a notification: the home screen's and the reset's answers to one stay theirs.
    ProgressProxy::progressConfig = std::move(patched);
    gradeModel(facade())->updateAppProgressConfig("set", true, false);
    endUpdate();
}

void SettingScreenMediator::endUpdate() {
    if (!updating) return;
    updating = false;
    if (Overlays::shared().loadingScreen) Overlays::shared().loadingScreen->stop();
}

void SettingScreenMediator::onBackPressed() {
    auto panel = settingView();
    if (!panel) return;
    if (updating) {
        ProductHelper::cancel();
        endUpdate();
    }
    FWHelper::addPopAnim(panel->backBtn, {scope(), [this] { backHome(); }}, -10, -10);
}

void SettingScreenMediator::backHome() {
    MvcHelper::removeMediator(SplashScreenMediator::NAME);
    if (auto home = ScreenRegistry::createScreen(SplashScreenMediator::NAME)) facade().registerMediator(home);
    auto panel = settingView();
    if (!panel) return;
    if (starHelper::stageRef) starHelper::stageRef->addChild(panel);
    Juggler::main()
        .tween(panel, SettingView::SLIDE_SECONDS)
        ->animate(Property::Y, AppConstants::DEVICE_HEIGHT)
        .onComplete([this] {
            // Only this panel: a newer one opened meanwhile stays.
            if (facade().retrieveMediator(NAME).get() == this) facade().removeMediator(NAME);
        })
        .tieTo(scope());
}

}  // namespace zumora
