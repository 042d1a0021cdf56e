/*
 * Brings the game up either on its own, from a Runtime, or as a guest, from a host's
 * GameConstants; both ways meet in onFinishAnim and end in FWGame::create. On its own, initGame
 * builds the classic layer and the splash, starts services and checks the stores, and
 * onDisplayReady prepares the GPU stage from a later timer call. As a guest, setConstants copies
 * the host's values and the host's display is used directly. Results travel through static fields
 * of AppConstants, DisplayBootstrap, Overlays and starHelper, so the order of steps in initGame
 * matters.
 */
#include "root/FWHandler.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <string>

#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "frame/DisplayBootstrap.h"
#include "root/FWGame.h"
#include "frame/StartupServices.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "engine/input/SwipeGestures.h"
#include "frame/Dates.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "model/StoreCheck.h"
#include "engine/core/RunState.h"
#include "model/platform/PlatformMode.h"
#include "view/display/starHelper.h"
#include "view/components/FWSplash.h"
#include "view/components/Overlays.h"

#include <sys/utsname.h>
#include <SDL.h>

namespace zumora {

namespace {

using nlohmann::json;

std::string upper(std::string text) {
    // The cast to unsigned char is needed: std::toupper is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A missing key or a value of another type leaves the field as it was, so its earlier value serves
// as the default. There is no conversion from text: "1024" in quotes is ignored. On values that
// are not an object, find gives end(), so nothing is read and nothing throws. readText and
// readFlag keep the same rule.
template <typename T>
void readNumber(const json& values, const char* key, T& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_number()) field = found->get<T>();
}

void readText(const json& values, const char* key, std::string& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_string()) field = found->get<std::string>();
}

void readFlag(const json& values, const char* key, bool& field) {
    auto found = values.find(key);
    if (found != values.end() && found->is_boolean()) field = found->get<bool>();
}

// The result is never null: each failure hands back an empty document. An absent or null LEVEL_XML
// is an ordinary case and is not logged; a wrong type or unreadable text is.
std::shared_ptr<pugi::xml_document> levelDocument(const json& values) {
    auto document = std::make_shared<pugi::xml_document>();
    auto found = values.find("LEVEL_XML");
    if (found == values.end() || found->is_null()) return document;
    if (!found->is_string()) {
        engine::core::Trace::log("guest", "LEVEL_XML is not a text; the level document stays empty");
        return document;
    }
    // The host's text is read by the rules of every level file (size cap, a level root, no
    // external entities or DTD), so it can neither reach files nor ask more than a file may.
    if (auto level = LevelProxy::readLevelText(found->get<std::string>())) return level;
    engine::core::Trace::log("guest", "LEVEL_XML is not a level file the game reads; the level document stays empty");
    return document;
}

std::vector<PlatformMicroVO> microData(const json& values) {
    std::vector<PlatformMicroVO> list;
    auto found = values.find("MICRO_DATA");
    if (found == values.end() || !found->is_array()) return list;
    for (const json& entry : *found) {
        if (!entry.is_object()) {
            engine::core::Trace::log("guest", "MICRO_DATA is not a list of level entries; it is left empty");
            // One bad entry empties the whole list, because position stands for level number:
            // skipping the entry at index 2 would make level 4 answer as level 3. An object that
            // merely lacks fields keeps its place with the defaults of PlatformMicroVO.
            return {};
        }
        PlatformMicroVO vo;
        readText(entry, "microno", vo.microno);
        readText(entry, "xmlPath", vo.xmlPath);
        readText(entry, "status", vo.status);
        readNumber(entry, "currentStars", vo.currentStars);
        readNumber(entry, "totalStars", vo.totalStars);
        readNumber(entry, "coins", vo.coins);
        readText(entry, "lid", vo.lid);
        readText(entry, "disp", vo.disp);
        readText(entry, "ver", vo.ver);
        list.push_back(std::move(vo));
    }
    return list;
}

}  // namespace

// The handler works through a pointer to the runtime, so the runtime must outlive it. initGame is
// called only once a shared_ptr holds the handler, since onFinishAnim takes weak_from_this.
std::shared_ptr<FWHandler> FWHandler::startStandalone(engine::app::Runtime& runtime) {
    std::shared_ptr<FWHandler> handler(new FWHandler(&runtime));
    // The edition's grade, content ids and service keys, before anything reads them.
    AppKeys::init();
    handler->initGame();
    return handler;
}

std::shared_ptr<FWHandler> FWHandler::startGuest(const GameConstants& gameConstants) {
    // The null runtime marks a guest: onFinishAnim tests it before it would wait for a display of
    // its own.
    std::shared_ptr<FWHandler> handler(new FWHandler(nullptr));
    handler->initGame(gameConstants);
    return handler;
}

// The presence of gameConstants picks the path. A guest returns early, without splash, service
// start or store check, so storesWaiting is not touched here for it.
void FWHandler::initGame(const std::optional<GameConstants>& gameConstants) {
    if (gameConstants) {
        setConstants(*gameConstants);
        documentRoot = AppConstants::stageRef;
        gpuStage = gameConstants->displayRef;
        DisplayBootstrap::hostDisplay = gameConstants->displayRef;
        onFinishAnim();
        return;
    }
    // The classic layer's root, drawn above the GPU stage and scaled to the screen.
    documentRoot = std::make_shared<engine::display::DisplayObjectContainer>();
    // The root has to exist before setResolution, which moves and scales it; the splash frame
    // below in turn needs the screen size that setResolution stores.
    runtime->classicStage()->addChild(documentRoot);
    AppConstants::stageRef = documentRoot;
    AppConstants::stage = runtime->classicStage();
    setResolution();
    AppConstants::ROOT_PATH.clear();
    // The splash with its bar at 0, in the frame of the aspect class.
    Overlays::shared().FW_SPLASH = std::make_shared<FWSplash>();
    Overlays::shared().FW_SPLASH->setProgress(0);
    std::string frame = DisplayBootstrap::resolve(AppConstants::SCREEN_WIDTH, AppConstants::SCREEN_HEIGHT).splashFrame;
    Overlays::shared().FW_SPLASH->gotoAndStop(frame);
    documentRoot->addChild(Overlays::shared().FW_SPLASH);
    // The services come up under the splash; the app record logs its opening through analytics.
    StartupServices::run(&StartupServices::initBackend);
    StartupServices::run(&StartupServices::startAnalytics);
    // Checked before the first write to the app record. With a store in trouble, the steps are
    // left to FWGame, which runs them once the stores open.
    storesWaiting = StoreCheck::find().has_value();
    if (!storesWaiting) runStoreSteps();
    onFinishAnim();
}

void FWHandler::setResolution() {
    DisplayBootstrap::Resolution r = DisplayBootstrap::resolve(runtime->screenWidth(), runtime->screenHeight());
    AppConstants::SCREEN_WIDTH = r.screenWidth;
    AppConstants::SCREEN_HEIGHT = r.screenHeight;
    AppConstants::aspectRatio = r.aspectRatio;
    AppConstants::DEVICE_WIDTH = r.deviceWidth;
    AppConstants::DEVICE_HEIGHT = r.deviceHeight;
    // The classic layer is laid out in 1024 x 768 over the GPU stage's area, which the screen
    // shows whole at one scale and centred: the layer follows it, bars included.
    const auto shown = engine::display::Stage::letterbox(r.deviceWidth, r.deviceHeight, runtime->screenWidth(),
                                                         runtime->screenHeight());
    // Mapping two opposite corners gives both offset and scale. If a 1024 x 768 stage is shown on
    // a 1366 x 768 screen, the corners land at x 171 and 1195, so the layer starts at 171 with
    // scale (1195 - 171) / 1024 = 1.
    const auto origin = shown.transform(0, 0), corner = shown.transform(r.deviceWidth, r.deviceHeight);
    documentRoot->setX(origin.x);
    documentRoot->setY(origin.y);
    documentRoot->setScaleX((corner.x - origin.x) / 1024);
    documentRoot->setScaleY((corner.y - origin.y) / 768);
    AppConstants::VIEWPORT = {0, 0, r.screenWidth, r.screenHeight};
}

// There are three outcomes: a host display starts the game at once, no display and no runtime ends
// with a log line, and a runtime alone defers to onDisplayReady.
void FWHandler::onFinishAnim() {
    if (DisplayBootstrap::hostDisplay) {
        // A stage reference that is already set is kept; onDisplayReady does the same.
        if (!starHelper::stageRef) starHelper::stageRef = DisplayBootstrap::hostDisplay;
        fwGame = FWGame::create(gpuStage);
        return;
    }
    if (!runtime) {
        engine::core::Trace::log("guest", "the host handed no GPU display; nothing to start on");
        return;
    }
    // The display is ready on the next frame, as a real GPU context would be.
    std::weak_ptr<FWHandler> weak = weak_from_this();
    // The queued call holds only a weak reference, so a handler released before it fires is not
    // kept alive and the call does nothing.
    engine::anim::TimerQueue::main()->delayedCall(0, [weak] {
        if (auto handler = weak.lock()) handler->onDisplayReady();
    });
}

void FWHandler::onDisplayReady() {
    gpuStage = runtime->stage();
    // The size comes from what setResolution stored, so that must have run first.
    gpuStage->setStageSize(AppConstants::DEVICE_WIDTH, AppConstants::DEVICE_HEIGHT);
    // Swipes are recognised from the raw touch stream, in screen pixels: one feed, however
    // often the display comes up, or every swipe would be recognised once per feed.
    if (swipeFeed) runtime->touches().removeObserver(*swipeFeed);
    swipeFeed = engine::input::SwipeGestures::current().connect(runtime->touches());
    if (!starHelper::stageRef) starHelper::stageRef = gpuStage;
    fwGame = FWGame::create(gpuStage);
}

void FWHandler::runStoreSteps() {
    // Cleared first: with the flag down, FWGame::startWhenStoresOpen goes straight to the first
    // screen instead of checking the stores again.
    storesWaiting = false;
    updateAppRecord();
    StartupServices::run(&StartupServices::createQueues);
}

// Loads the stored record, fills in fields it lacks, then refreshes the ones that change with each
// launch. The stores must be open by now, as it both reads and writes.
void FWHandler::updateAppRecord() {
    using nlohmann::json;
    auto live = LocalStorage::getObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    json record = json::object();
    // A stored value that is not an object counts as a first launch too: the record starts empty
    // and both events are logged, FirstTimeAppOpened before AppOpened.
    if (!live || !live->is_object()) {
        StartupServices::run(&StartupServices::logDeviceEvent, std::string("FirstTimeAppOpened"));
    } else {
        record = *live;
    }
    StartupServices::run(&StartupServices::logDeviceEvent, std::string("AppOpened"));
    // Gives the starting value of one field; names without a branch of their own, such as pnToken,
    // start as empty text.
    auto firstValue = [](const char* field) -> json {
        std::string name = field;
        if (name == "deviceID") {
            // The draw is cut to a whole number from 0 to 9999999 and appended to the time stamp
            // without padding: 0.5 adds "5000000", 0.0000125 adds "125". It keeps two devices
            // first opened at the same moment from easily sharing an id.
            long long draw = static_cast<long long>(engine::core::RandomSource::current().next() * 10000000);
            return FWHelper::getTimeStamp() + std::to_string(draw);
        }
        if (name == "first_launch_timestamp") return *FWHelper::getISODate(FWHelper::getGMTTimeStamp());
        if (name == "OS") {
            std::string os = SDL_GetPlatform();
            struct utsname info {};
            // uname returns 0 on success; otherwise the platform name stands alone, without a
            // release.
            if (uname(&info) == 0) os += std::string(" ") + info.release;
            return os;
        }
        return "";
    };
    for (const char* field : {"zephlofirstplayed", "pnToken", "deviceID", "first_launch_timestamp", "OS"}) {
        // A field already present is kept even when empty, so deviceID stays the same across
        // launches, and OS stays as first recorded after a system upgrade.
        if (record.contains(field)) continue;
        record[field] = firstValue(field);
        // Saved after each added field, so a stop partway keeps the values already made, the
        // device id among them.
        LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, record);
    }
    // The loop guarantees the field exists but not its type: an older record could hold something
    // else, and get would throw on it.
    if (record["deviceID"].is_string())
        StartupServices::run(&StartupServices::setAnalyticsUser, record["deviceID"].get<std::string>());
    record["last_logged_time"] = *FWHelper::getISODate(FWHelper::getGMTTimeStamp());
    std::string today = FWHelper::getCurDate();
    // Keeps the part before the first dash. Without a dash, find gives npos and substr returns the
    // whole text.
    record["last_logged_date"] = today.substr(0, today.find('-'));
    record["startTime"] = engine::core::Clock::current().nowMs();
    // Needed besides the save in the loop, which does not run when no field was missing.
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, record);
}

// Values the host leaves out mostly keep what AppConstants held before. The aspect class,
// LEVEL_XML and MICRO_DATA are the exceptions: they are replaced even when absent, by empty ones.
void FWHandler::setConstants(const GameConstants& gameConstants) {
    AppConstants::stageRef = gameConstants.stageRef;
    AppConstants::stage = gameConstants.stage;
    const json& values = gameConstants.values;
    readText(values, "DEVICE", AppConstants::DEVICE);
    readNumber(values, "DEVICE_HEIGHT", AppConstants::DEVICE_HEIGHT);
    readNumber(values, "DEVICE_WIDTH", AppConstants::DEVICE_WIDTH);
    readNumber(values, "SCREEN_HEIGHT", AppConstants::SCREEN_HEIGHT);
    readNumber(values, "SCREEN_WIDTH", AppConstants::SCREEN_WIDTH);
    readFlag(values, "MUSIC_FLAG", AppConstants::musicFlag);
    readFlag(values, "SOUND_FLAG", AppConstants::soundFlag);
    readNumber(values, "xOffset", AppConstants::BROWAER_XOFFSET);

    // Read into a local, so a missing key gives an empty class rather than the previous one. Case
    // does not matter: "16x9" becomes "16X9" and is known. An unknown class is logged but still
    // stored.
    std::string aspect;
    readText(values, "ASPECT_RATIO", aspect);
    AppConstants::aspectRatio = upper(aspect);
    if (AppConstants::aspectRatio != "4X3" && AppConstants::aspectRatio != "4X3HD" &&
        AppConstants::aspectRatio != "16X9" && AppConstants::aspectRatio != "3X2")
        engine::core::Trace::log("guest", "unknown aspect class \"" + AppConstants::aspectRatio + "\"");

    auto viewport = values.find("VIEWPORT");
    // The four parts are read separately, so a viewport with only a width changes the width and
    // leaves the rest.
    if (viewport != values.end() && viewport->is_object()) {
        readNumber(*viewport, "x", AppConstants::VIEWPORT.x);
        readNumber(*viewport, "y", AppConstants::VIEWPORT.y);
        readNumber(*viewport, "width", AppConstants::VIEWPORT.width);
        readNumber(*viewport, "height", AppConstants::VIEWPORT.height);
    }
    // Read only: the game never writes under a host's root.
    readText(values, "ROOT_PATH", AppConstants::ROOT_PATH);
    readText(values, "PLATFORM_MODE", AppConstants::PLATFORM_MODE);
    // An unknown mode is only reported; the text stays in PLATFORM_MODE as read and the remaining
    // values are still taken.
    if (!PlatformMode::isHosted(AppConstants::PLATFORM_MODE))
        engine::core::Trace::log("guest", "unknown hosted mode \"" + AppConstants::PLATFORM_MODE +
                                              "\"; the game runs as on its own");
    AppConstants::LEVEL_XML = levelDocument(values);
    AppConstants::MICRO_DATA = microData(values);
}

namespace {
// The initialiser registers the reset as a side effect, and the bool exists only to run it.
// storesWaiting is static and outlives any handler, so a wait left over from one run has to be
// cleared here.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("FWHandler", engine::core::RunState::Depth::Game, [] { FWHandler::storesWaiting = false; });
}  // namespace

}  // namespace zumora
