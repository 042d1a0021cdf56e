/*
 * Runs the level list screen from arrival to exit. onRegister() either starts a level at once or
 * asks for the records, which come back as a notification and make build() put up the list and its
 * buttons. A tapped level goes through onMicroLevel() to startLevel(), whose new LevelProxy is
 * answered by a loaded notification, leading to the game screen, or a failed one, leading to
 * onLevelFailed(). The leaving flag is the shared gate: the first accepted tap sets it and nothing
 * here clears it, so later taps and late records are ignored.
 */
#include "screens/levellist/MicrolevelScreenMediator.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/MvcHelper.h"
#include "frame/StartupServices.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "model/platform/PlatformMode.h"
#include "services/backend/BackendHelper.h"
#include "view/components/BackBtn.h"
#include "view/components/TransitionScreenView.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/shared/MapDrawing.h"
#include "screens/levellist/MicroLevelScreen_VC.h"
#include "view/sound/MusicHelper.h"

namespace zumora {

using engine::anim::Juggler;
using nlohmann::json;

namespace {

ApplicationFacade& facade() { return ApplicationFacade::getInstance(); }

std::shared_ptr<ProgressProxy> progress() { return facade().retrieveProxy<ProgressProxy>(ProgressProxy::NAME); }

}  // namespace

MicrolevelScreenMediator::MicrolevelScreenMediator() : ScreenMediator(NAME) {}

std::shared_ptr<MicroLevelScreen_VC> MicrolevelScreenMediator::listView() const { return view<MicroLevelScreen_VC>(); }

std::vector<std::string> MicrolevelScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::SET_MICRO_LEVELS), std::string(AppConstants::LEVEL_PROXY_LOADED),
            std::string(LevelProxy::LOAD_FAILED)};
}

void MicrolevelScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    const std::string& name = notification.getName();
    if (name == AppConstants::SET_MICRO_LEVELS) {
        // Builds once: a repeated notification is dropped while a list is up, and so is one that
        // arrives after a tap has begun to leave. A missing body gives an empty list.
        if (!getViewComponent() && !leaving) build(notification.bodyAs<json>() ? *notification.bodyAs<json>() : json::array());
    } else if (name == AppConstants::LEVEL_PROXY_LOADED) {
        MusicHelper::pause(MusicHelper::MENU);
        MvcHelper::registerMediator(GAME_SCREEN, NAME, false);
    } else if (name == LevelProxy::LOAD_FAILED) {
        onLevelFailed();
    }
}

void MicrolevelScreenMediator::onRegister() {
    MusicHelper::play(MusicHelper::MENU);
    // Checked before the platform mode, so a pending activity or recommendation wins in every
    // mode. No records are requested on this path, so the screen has no list or buttons.
    if (AppConstants::activityBool || AppConstants::recoLevel) {
        ProgressProxy::curMacroLevlName = AppConstants::macroName;
        ProgressProxy::curMicroLevlName = AppConstants::microName;
        // The title follows the domain started (a replay may start another domain's level).
        if (auto p = progress())
            for (const auto& domain : p->domainList())
                if (domain->domainName == AppConstants::macroName) ProgressProxy::curMacroDispName = domain->disp;
        // Set before startLevel() so that onLevelFailed() already sees it if the load fails within
        // that call.
        directStart = true;
        startLevel();
        return;
    }
    const std::string& mode = AppConstants::PLATFORM_MODE;
    // Only an empty mode logs the visit; the topic number falls back to 0 when there is no
    // ProgressProxy.
    if (mode.empty()) {
        const int n = progress() ? progress()->getMacroNumber(ProgressProxy::curMacroDispName) : 0;
        BackendHelper::logDeviceEvents("Topic-" + std::to_string(n) + "-Opened", json{{"Player", AppConstants::curUser}});
        StartupServices::run(&StartupServices::logScreen,
                             "Sub-Topic Screen - " + std::to_string(n) + " - " + ProgressProxy::curMacroDispName);
    }
    if (mode == PlatformMode::MICRO) {
        // Sent without a body, while the ordinary list below names its domain in the body.
        sendNotification(std::string(AppConstants::GET_MICRO_LEVELS));
    } else if (mode == PlatformMode::PARENT || mode == PlatformMode::CONTENT) {
        directStart = true;
        startLevel();
    } else {
        // A domain the loaded grade does not have (the grade or the child changed): the map.
        bool known = false;
        if (auto p = progress())
            for (const auto& domain : p->domainList()) known = known || domain->domainName == ProgressProxy::curMacroLevlName;
        // Also taken when no ProgressProxy is registered, since known then stays false.
        if (!known) {
            engine::core::Trace::log("levellist", "domain \"" + ProgressProxy::curMacroLevlName + "\" is not in this grade; opening the map");
            MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
            return;
        }
        sendNotification(std::string(AppConstants::GET_MICRO_LEVELS), json(ProgressProxy::curMacroLevlName));
    }
}

// Replaces the proxy instead of reusing it, so that no state of the previous level is carried into
// the new one. The old one has to go first because both are registered under the same name.
void MicrolevelScreenMediator::startLevel() {
    facade().removeProxy(LevelProxy::NAME);
    facade().registerProxy(std::make_shared<LevelProxy>());
}

// Picks the way out by how the level was started. After a tap on the list this mediator can't
// simply carry on, because the list has slid away and leaving is still true, so the screen is
// registered anew.
void MicrolevelScreenMediator::onLevelFailed() {
    if (AppConstants::isHosted()) {
        FWHelper::ExitGame();
    } else if (directStart) {
        // Left set, these flags would make the next onRegister() start a level directly again
        // instead of showing the list.
        AppConstants::recoLevel = false;
        AppConstants::activityBool = false;
        MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
    } else {
        MvcHelper::registerMediator(NAME, NAME, false);
    }
}

void MicrolevelScreenMediator::build(const json& records) {
    TransitionScreenView::dwnAnim();
    auto stage = starHelper::stageRef;
    if (stage) stage->addChild(MapDrawing::newBackground());

    backBtn = std::make_shared<BackBtn>();
    starHelper::setPivot(backBtn);
    backBtn->setX(starHelper::getXPos(80));
    backBtn->setY(starHelper::getYPos(710));
    // Starts invisible at scale 0 and grows in the delayed call below, which also sets backReady;
    // onBack() ignores taps until then.
    backBtn->setScale(0);
    StarEventHelper::addTouchEventListener(backBtn, StarEventHelper::BUTTON, {scope(), [this](engine::display::TouchEvent&) { onBack(); }});
    if (stage) stage->addChild(backBtn);
    // The report card has nothing to show a host's player.
    if (!AppConstants::isHosted()) {
        reportBtn = starHelper::getButton(MapDrawing::ATLAS, "reportBtn0000");
        starHelper::setPivot(reportBtn);
        reportBtn->setX(starHelper::getXPos(900) + reportBtn->width() / 2);
        reportBtn->setY(starHelper::getYPos(710));
        reportBtn->setScale(0);
        StarEventHelper::addTouchEventListener(reportBtn, StarEventHelper::BUTTON,
                                               {scope(), [this](engine::display::TouchEvent&) { onReport(); }});
        if (stage) stage->addChild(reportBtn);
    }
    Juggler::main().delayedCall(
        BUTTONS_DELAY_S,
        [this] {
            // A level tapped within the first 0.6 s has already reset both button pointers, so
            // going on would scale a null backBtn.
            if (leaving) return;
            backReady = true;
            FWHelper::scaleUp(backBtn, 0.9, 0.9, 0.2, 0, 0);
            if (reportBtn) FWHelper::scaleUp(reportBtn, 1, 1, 0.2, 0, 0);
        },
        scope());

    auto list = MicroLevelScreen_VC::create(records);
    // Set before the list can report a tap, because onMicroLevel() and the other handlers reach
    // the list through listView().
    setViewComponent(list);
    list->addEventListener(std::string(MicroLevelScreen_VC::MICROLEVEL_PRESSED), this, &MicrolevelScreenMediator::onMicroLevel);
    if (stage) stage->addChild(list);
    list->setAlpha(0);
    FWHelper::fadeIn(list, 0.4);
}

// The event is only a signal; the tapped icon is read from the list's microLevelPressed.
void MicrolevelScreenMediator::onMicroLevel(engine::display::Event&) {
    auto list = listView();
    if (leaving || !list || !list->microLevelPressed) return;
    leaving = true;
    list->lock();
    // Both buttons go at once so that neither can be tapped during the slide. reportBtn is null
    // for a hosted player, hence the check.
    for (auto* button : {&backBtn, &reportBtn})
        if (*button) (*button)->removeFromParent(true), button->reset();
    ProgressProxy::curMicroLevlName = list->microLevelPressed->microname;
    // The level starts only when the slide has ended, so loading doesn't begin while the list is
    // still moving.
    Juggler::main()
        .tween(list, 0.5)
        ->animate(engine::anim::Property::Y, -AppConstants::DEVICE_HEIGHT)
        .onComplete([this] {
            // Detached with false because the list remains the view component and onRemove() still
            // calls remove() on it.
            if (auto shown = listView()) shown->removeFromParent(false);
            startLevel();
        })
        .tieTo(scope());
}

// Leaves in steps: the icons depart and the button pops, then a pause follows, and only then does
// the map open or the hosted game exit.
void MicrolevelScreenMediator::onBack() {
    auto list = listView();
    if (leaving || !backReady) return;
    leaving = true;
    if (list) list->iconsLeave();
    if (reportBtn) reportBtn->removeFromParent(true), reportBtn.reset();
    FWHelper::addPopAnim(backBtn, {scope(), [this] {
                                       // TimerQueue takes milliseconds here, unlike the Juggler
                                       // call in build(), which takes seconds; 350 is 0.35 s.
                                       engine::anim::TimerQueue::main()->delayedCall(
                                           BACK_DELAY_MS,
                                           [] {
                                               if (AppConstants::isHosted()) FWHelper::ExitGame();
                                               else MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
                                           },
                                           scope());
                                   }});
    // Clears the member so that onRemove() doesn't handle this button a second time; the pop
    // animation was started before this.
    backBtn.reset();
}

void MicrolevelScreenMediator::onReport() {
    if (leaving) return;
    leaving = true;
    // Only locked, not sent away as in onBack(): the icons stay in place while the report button
    // pops.
    if (auto list = listView()) list->lock();
    if (backBtn) backBtn->removeFromParent(true), backBtn.reset();
    FWHelper::addPopAnim(reportBtn, {scope(), [] {
                                         // Set before the report card is registered, so the value
                                         // is already there when that screen starts.
                                         AppConstants::ReportFromScreen = 2;
                                         MvcHelper::registerMediator(REPORT_CARD, NAME);
                                     }});
    reportBtn.reset();
}

// Also runs after a direct start, where build() never ran, so the list, background and buttons are
// each checked for null.
void MicrolevelScreenMediator::onRemove() {
    if (auto list = listView()) list->remove();
    if (AppConstants::macromicroBG) AppConstants::macromicroBG->removeFromParent(true);
    // The background pointer is a static that outlives this mediator; clearing it keeps the next
    // screen from finding a removed background.
    AppConstants::macromicroBG.reset();
    for (auto* button : {&backBtn, &reportBtn})
        if (*button) (*button)->removeFromParent(true), button->reset();
    FWHelper::removeAll(AppConstants::stageRef);
}

}  // namespace zumora
