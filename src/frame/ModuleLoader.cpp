/*
 * Runs a side module from the request to the return to the main game, with one shared run record
 * as its state. A request shows the loading overlay and, after a delay, looks the module up,
 * attaches three stage listeners and hands it a record of constants. The module answers through
 * stage events: assets ready clears the platform screens, progress stores coins and scores,
 * complete ends the run. An unknown module, a missing player or a load timeout takes the same
 * ending path as a normal finish, so the end callback is reached in each case.
 */
#include "frame/ModuleLoader.h"

#include <utility>

#include <cmath>
#include <optional>

#include "model/AppConstants.h"
#include "frame/StartupServices.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Trace.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/Stage.h"
#include "engine/store/StoreCommit.h"
#include "engine/module/ModuleRegistry.h"
#include "frame/Dates.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "view/sound/MusicHelper.h"
#include "view/display/starHelper.h"
#include "view/components/LoadingScreen.h"
#include "engine/core/RunState.h"
#include "view/components/Overlays.h"

namespace zumora {

namespace {

using nlohmann::json;
using Token = engine::display::EventDispatcher::Token;

// State of the single current run. The two callbacks are moved out when they are called, so each
// fires at most once per request. The tokens have meaning only while stage is set.
struct Run {
    std::string name;
    ModuleLoader::Callback onGameLoad;
    ModuleLoader::Callback onGameEnd;
    // True from startModule until onGameLevelComplete; progress events outside that span are
    // ignored.
    bool active = false;
    bool hasResults = false;
    std::shared_ptr<engine::display::Stage> stage;  // where the listeners are
    Token assetsToken = 0, progressToken = 0, completeToken = 0;
    std::shared_ptr<engine::anim::Timer> startTimer, timeout;
};

// Built on first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
Run& run() {
    static Run r;
    return r;
}

void showOverlay() {
    auto overlay = LoadingScreen::shared();
    if (starHelper::stageRef) starHelper::stageRef->addChild(overlay);
}

void hideOverlay() {
    if (Overlays::shared().loadingScreen) Overlays::shared().loadingScreen->stop();
}

// Gives no value for a missing field, a non-number, NaN, infinity or a negative number, so the
// caller can tell a bad field from a real 0.
std::optional<double> finiteNonNegative(const json& record, const char* field) {
    auto found = record.find(field);
    if (found == record.end() || !found->is_number()) return std::nullopt;
    double value = found->get<double>();
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// For stored totals, where a missing or unusable number counts as 0. Negative values pass through,
// unlike in finiteNonNegative.
double numberOr0(const json& record, const char* field) {
    auto found = record.find(field);
    if (found == record.end() || !found->is_number()) return 0;
    double value = found->get<double>();
    return std::isfinite(value) ? value : 0;
}

}  // namespace

// The request is only recorded here; the module starts when the timer fires. A second request
// before that replaces the name and callbacks and stops the earlier timer, so just the latest one
// starts and the replaced callbacks are not called.
void ModuleLoader::loadGame(const std::string& name, Callback onGameLoad, Callback onGameEnd) {
    Run& r = run();
    r.name = name;
    r.onGameLoad = std::move(onGameLoad);
    r.onGameEnd = std::move(onGameEnd);
    showOverlay();
    if (r.startTimer) r.startTimer->stop();
    r.startTimer = engine::anim::TimerQueue::main()->delayedCall(START_DELAY_MS, [] {
        Run& now = run();
        now.startTimer.reset();
        auto entry = engine::module::ModuleRegistry::load(now.name);
        if (!entry) {
            // Nothing to run: never leave the child under "Loading".
            engine::core::Trace::log("module", "module " + now.name + " could not be loaded; back to the game");
            onGameLevelComplete();
            return;
        }
        startModule(entry);
    });
}

// Gathers what the module may know about the app: object references as members, plain settings as
// JSON values. The values are read at the moment of the call, so later changes to the settings do
// not reach the record.
GameConstants ModuleLoader::buildConstants() {
    GameConstants record;
    record.stage = AppConstants::stage;
    record.stageRef = AppConstants::stageRef;
    record.displayRef = starHelper::stageRef;
    record.engineRef = engine::app::EngineShell::instance();
    json& v = record.values;
    v["VIEWPORT"] = {{"x", AppConstants::VIEWPORT.x},
                     {"y", AppConstants::VIEWPORT.y},
                     {"width", AppConstants::VIEWPORT.width},
                     {"height", AppConstants::VIEWPORT.height}};
    v["DEVICE"] = AppConstants::DEVICE;
    v["DEVICE_HEIGHT"] = AppConstants::DEVICE_HEIGHT;
    v["DEVICE_WIDTH"] = AppConstants::DEVICE_WIDTH;
    v["SCREEN_HEIGHT"] = AppConstants::SCREEN_HEIGHT;
    v["SCREEN_WIDTH"] = AppConstants::SCREEN_WIDTH;
    v["MUSIC_FLAG"] = AppConstants::musicFlag;
    v["SOUND_FLAG"] = AppConstants::soundFlag;
    v["ROOT_PATH"] = AppConstants::ROOT_PATH;
    v["ASPECT_RATIO"] = AppConstants::aspectRatio;
    v["handleLostContext"] = false;
    // JSON has no NaN, so an offset that is NaN is handed over as null.
    v["OFFSET"] = std::isnan(AppConstants::BROWAER_XOFFSET) ? json(nullptr) : json(AppConstants::BROWAER_XOFFSET);
    v["SID"] = SessionConstants::SID;
    const std::pair<std::string_view, const std::string*> slots[] = {{SessionConstants::PLAYER1, &AppConstants::user1},
                                                                      {SessionConstants::PLAYER2, &AppConstants::user2}};
    int slot = 1;
    for (const auto& [key, nickname] : slots) {
        auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
        if (player && player->is_object()) {
            v["playerObj" + std::to_string(slot)] = {{"playername", *nickname},
                                                     {"playerid", player->value("SID", json("")) },
                                                     {"coins", player->value("globalCoins", json(0))}};
        }
        // Counts even when the player has no stored record, so the number stays tied to the slot:
        // with only the second player stored, the record has playerObj2 and no playerObj1.
        ++slot;
    }
    return record;
}

// Listeners and timeout are set up before initGame, so a module that reports from inside that call
// is still heard.
void ModuleLoader::startModule(const std::shared_ptr<engine::module::Module>& entry) {
    Run& r = run();
    stopListening();
    r.stage = AppConstants::stage;
    r.active = true;
    if (r.stage) {
        r.completeToken = r.stage->addEventListener(ON_COMPLETE, [](engine::display::Event&) { onGameLevelComplete(); });
        r.progressToken = r.stage->addEventListener(SET_PROGRESS, &ModuleLoader::onSetProgress);
        r.assetsToken = r.stage->addEventListener(ASSETS_LOADED, &ModuleLoader::onGameAssetsLoaded);
    }
    GameConstants record = buildConstants();
    // Without a stored player the run ends at once, before the timeout is armed or the music is
    // paused. The listeners attached above come off in onGameLevelComplete.
    if (!record.values.contains("playerObj1") && !record.values.contains("playerObj2")) {
        onGameLevelComplete();
        return;
    }
    r.timeout = engine::anim::TimerQueue::main()->delayedCall(LOAD_TIMEOUT_MS, [] {
        engine::core::Trace::log("module", "module " + run().name + " did not report its assets; back to the game");
        onGameLevelComplete();
    });
    MusicHelper::pauseAll();
    entry->initGame(record);
    StartupServices::run(&StartupServices::logDeviceEvent, std::string("Zephlo-Played"));
    StartupServices::run(&StartupServices::logScreen, std::string("Zephlo"));
}

// Removes only its own listener; progress and complete stay attached for the rest of the game. The
// timeout must be stopped here, or it would end a game that is already being played.
void ModuleLoader::onGameAssetsLoaded(engine::display::Event&) {
    Run& r = run();
    if (r.stage) r.stage->removeEventListener(ASSETS_LOADED, r.assetsToken);
    if (r.timeout) r.timeout->stop();
    r.timeout.reset();
    hideOverlay();
    auto load = std::exchange(r.onGameLoad, {});
    load();
    FWHelper::ExitPlatform();
}

void ModuleLoader::onSetProgress(engine::display::Event& event) {
    Run& r = run();
    if (!r.active) return;
    auto* custom = dynamic_cast<engine::display::CustomEvent*>(&event);
    // The pointer form of any_cast gives null on another payload type instead of throwing, so a
    // foreign payload ends in the log line below.
    const json* result = custom ? std::any_cast<json>(&custom->customData()) : nullptr;
    if (!result || !result->is_object()) {
        engine::core::Trace::log("module", "setProgress without a result record is ignored");
        return;
    }
    r.hasResults = true;
    applyResults(*result);
}

void ModuleLoader::applyResults(const json& result) {
    // Both players' coins, best scores and counts and the app record's first-play time are one
    // save: a run stopped in the middle keeps the result whole or not at all.
    engine::store::StoreCommit save("side-game results");
    const std::tuple<const char*, std::string_view, double*> slots[] = {
        {"playerObj1", SessionConstants::PLAYER1, &AppConstants::bestScore1},
        {"playerObj2", SessionConstants::PLAYER2, &AppConstants::bestScore2}};
    for (const auto& [objectKey, playerKey, bestScore] : slots) {
        auto found = result.find(objectKey);
        if (found == result.end() || found->is_null()) continue;
        auto best = found->is_object() ? finiteNonNegative(*found, "bestscore") : std::nullopt;
        auto coins = found->is_object() ? finiteNonNegative(*found, "coins") : std::nullopt;
        // One bad field skips the whole slot before anything of it is changed; the other slot is
        // still handled.
        if (!best || !coins) {
            engine::core::Trace::log("module", std::string("side-game result of ") + objectKey + " is not valid; skipped");
            continue;
        }
        const double bestValue = *best, coinsValue = *coins;
        *bestScore = bestValue;
        auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey);
        if (!player || !player->is_object()) continue;
        double old = numberOr0(*player, "globalCoins");
        // A best score of 0 leaves the stored one as it is, though the value in AppConstants has
        // already been set to 0.
        if (bestValue != 0) (*player)["bestscore"] = bestValue;
        (*player)["globalCoins"] = coinsValue;
        // With 120 coins stored and 90 reported, used is 30: the total of used coins grows by 30
        // and the play count by 1. An unchanged balance adds to neither.
        double used = old - coinsValue;
        (*player)["zephlocoinsused"] = numberOr0(*player, "zephlocoinsused") + used;
        if (used != 0) {
            (*player)["zephlotimesplayed"] = numberOr0(*player, "zephlotimesplayed") + 1;
            auto app = LocalStorage::getObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
            if (app && app->is_object() && app->value("zephlofirstplayed", json("")) == json("")) {
                (*app)["zephlofirstplayed"] = *FWHelper::getISODate(FWHelper::getGMTTimeStamp());
                LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, *app);
            }
        }
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, playerKey, *player);
        SessionConstants::updateStudentData(playerKey);
    }
    // The session speaks for the current player again, not for the slot updated last.
    if (AppConstants::curUser == 1) SessionConstants::updateStudentData(SessionConstants::PLAYER1);
    if (AppConstants::curUser == 2) SessionConstants::updateStudentData(SessionConstants::PLAYER2);
    save.commit();
}

// Puts the main game back, then calls the end callback last. The callback is taken out of the run
// first, so a repeated call cleans up again without calling it twice, and the callback itself may
// request a new module without its new callbacks being overwritten.
void ModuleLoader::onGameLevelComplete() {
    Run& r = run();
    hideOverlay();
    MusicHelper::resume(MusicHelper::MENU);
    if (starHelper::stageRef) starHelper::stageRef->setStageSize(AppConstants::DEVICE_WIDTH, AppConstants::DEVICE_HEIGHT);
    stopListening();
    r.active = false;
    if (r.timeout) r.timeout->stop();
    r.timeout.reset();
    starHelper::removeAll();
    FWHelper::removeAll(AppConstants::stageRef);
    if (auto end = std::exchange(r.onGameEnd, {})) {
        r.hasResults = false;
        end();
    }
}

// Clearing stage marks the listeners as gone, which makes a second call do nothing.
void ModuleLoader::stopListening() {
    Run& r = run();
    if (!r.stage) return;
    r.stage->removeEventListener(ASSETS_LOADED, r.assetsToken);
    r.stage->removeEventListener(SET_PROGRESS, r.progressToken);
    r.stage->removeEventListener(ON_COMPLETE, r.completeToken);
    r.stage.reset();
}

bool ModuleLoader::running() { return run().active; }

// Listeners and timers are taken down before the record is overwritten, because their tokens and
// handles are lost with it. Pending callbacks are dropped without being called.
void ModuleLoader::reset() {
    Run& r = run();
    stopListening();
    if (r.startTimer) r.startTimer->stop();
    if (r.timeout) r.timeout->stop();
    r = Run{};
}

namespace {
// Registers the reset during static initialisation. The timeout is a changeable static outside the
// run record, so it is put back to 20000 separately.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("ModuleLoader", engine::core::RunState::Depth::Game, [] {
        ModuleLoader::reset();
        ModuleLoader::LOAD_TIMEOUT_MS = 20000;
    });
}  // namespace

}  // namespace zumora
