/*
 * Connects the game to its backend, session analytics and install attribution, and counts the
 * current player's play time. The first init starts the services and subscribes to the
 * application's events; from then on activate opens a stretch of play and deactivate closes it. A
 * closed stretch goes into the local record first; the refresh after it loads the backend record,
 * copies the local times in, saves it and posts it to the log. These steps share one RunState, and
 * application has to be set before the first init, as listening is tried only there.
 */
#include "services/backend/BackendHelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>

#include "model/AppConstants.h"
#include "engine/core/Clock.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/device/GameBackend.h"
#include "engine/device/InstallAttribution.h"
#include "engine/device/SessionAnalytics.h"
#include "engine/display/Event.h"
#include "engine/display/EventDispatcher.h"
#include "frame/Dates.h"
#include "services/backend/BackendPlayerVO.h"
#include "services/backend/RecordLog.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "maths/NumberText.h"
#include "model/SessionConstants.h"
#include "view/sound/MusicHelper.h"
#include "view/sound/SoundHelper.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

using nlohmann::json;

struct RunState {
    bool initialized = false;
    // Held strongly, so the dispatcher lives as long as the listeners and reset can still remove
    // them by token.
    std::shared_ptr<engine::display::EventDispatcher> listenedTo;
    engine::display::EventDispatcher::Token activateToken = 0, deactivateToken = 0;
    // Per player key: when the open stretch of play began (ms since the app started). A
    // stretch is counted only from its own start in this run, and only once.
    std::map<std::string, double> openSince;
    std::terminate_handler previousTerminate = nullptr;
};

RunState& state() {
    static RunState s;
    return s;
}

// "User1" or "User2" while that slot is the current player; none before a player is chosen
// or after the current one was reset, when no record's play time is counted.
std::optional<std::string> currentKey() {
    if (AppConstants::curUser != 1 && AppConstants::curUser != 2) return std::nullopt;
    return std::string(AppConstants::curUser == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2);
}

// Stored times come both as numbers and as text, so both are read. strtod takes a leading number:
// "12.50" gives 12.5 and "3 min" gives 3, while "abc" consumes nothing and "inf" is not finite, so
// both give 0.
double numberOf(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        char* end = nullptr;
        double n = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && std::isfinite(n)) return n;
    }
    return 0;
}

double twoDecimals(double value) { return std::round(value * 100) / 100; }

std::string twoDecimalText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string propertyText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return NumberText::shortest(value.get<double>());
    return value.dump();
}

// Reports an error nothing caught to the backend before the run ends.
[[noreturn]] void onUncaught() {
    // This text stays when terminate was reached without an exception, or with one that is not a
    // std::exception.
    std::string message = "unknown error";
    if (auto error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
    }
    engine::device::GameBackend::current().logError(message, BackendHelper::UNCAUGHT + message);
    // A terminate handler must not return; should the previous one be missing or come back, abort
    // still ends the process.
    if (auto previous = state().previousTerminate) previous();
    std::abort();
}

void listen() {
    auto app = BackendHelper::application.lock();
    if (!app) {
        engine::core::Trace::log("backend", "no application events to listen to; play time is not counted");
        return;
    }
    RunState& s = state();
    s.listenedTo = app;
    s.activateToken = app->addEventListener(engine::display::Event::ACTIVATE,
                                            [](engine::display::Event&) { BackendHelper::onAppActivate(); });
    s.deactivateToken = app->addEventListener(engine::display::Event::DEACTIVATE,
                                              [](engine::display::Event&) { BackendHelper::onAppDeactivate(); });
}

}  // namespace

bool BackendHelper::isInitialized() { return state().initialized; }

void BackendHelper::init() {
    RunState& s = state();
    if (!s.initialized) {
        engine::device::GameBackend::current().start(AppKeys::BACKEND_GAME_ID, AppKeys::BACKEND_GAME_KEY,
                                                     AppKeys::VERSION);
        s.previousTerminate = std::set_terminate(onUncaught);
        // The draw follows the time stamp, so sessions begun at the same stamp can differ: a
        // next() of 0.25 adds "2500000".
        const auto draw = static_cast<long long>(engine::core::RandomSource::current().next() * 10000000);
        SessionConstants::SESSION_ID = FWHelper::getTimeStamp() + std::to_string(draw);
        s.initialized = true;
        listen();
        auto& attribution = engine::device::InstallAttribution::current();
        attribution.setDeveloperKey(AppKeys::ATTRIBUTION_DEV_KEY, AppConstants::isIOS()
                                                                      ? std::optional<std::string>(AppKeys::ATTRIBUTION_APP_ID)
                                                                      : std::nullopt);
        attribution.sendTracking();
    }
    refresh();
    startPLayerTimer();
}

void BackendHelper::refresh() {
    // Before a player is chosen there is no id, and a load by an empty id finds nothing.
    if (SessionConstants::SID.empty()) return;
    // Only starts the load; onEntityLoaded does the rest when the record arrives. That is a static
    // function, so the callback needs no owner.
    getEntity(PLAYER_TYPE, SessionConstants::SID, EntityCallback::unowned(onEntityLoaded));
}

// Writes the start to the stored record and to openSince, but the span is measured from openSince
// alone. A second start with no end between replaces the first.
void BackendHelper::startPLayerTimer() {
    const auto current = currentKey();
    if (!current) return;
    const std::string& key = *current;
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
    if (!record || !record->is_object()) return;
    const double now = engine::core::Clock::current().nowMs();
    (*record)["session_time"] = now;
    state().openSince[key] = now;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *record);
}

// Adds the span since openSince to total_time, in minutes. 90000 ms is 1.5, so a stored "12.25"
// becomes the text "13.75", and longest_session_time changes only if it was below 1.5. Without a
// player, a record or an open stretch nothing changes.
void BackendHelper::endPLayerTimer() {
    const auto current = currentKey();
    if (!current) return;
    const std::string& key = *current;
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
    if (!record || !record->is_object()) return;
    auto open = state().openSince.find(key);
    if (open == state().openSince.end()) return;
    // A clock set back during play would give a negative span; it counts as zero.
    const double span = std::max(0.0, engine::core::Clock::current().nowMs() - open->second);
    // Erased once used, so a second deactivate in a row finds no open stretch and adds nothing.
    state().openSince.erase(open);
    const double minutes = twoDecimals(span / 60000);
    json& r = *record;
    r["total_time"] = twoDecimalText(numberOf(r.value("total_time", json(0))) + minutes);
    if (numberOf(r.value("longest_session_time", json(0))) < minutes) r["longest_session_time"] = minutes;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, r);
}

void BackendHelper::onAppActivate() {
    // Resuming heeds the music and sound flags, while onAppDeactivate pauses regardless of them.
    if (AppConstants::musicFlag) MusicHelper::resumeAll();
    if (AppConstants::soundFlag) SoundHelper::resumeAll();
    startPLayerTimer();
}

void BackendHelper::onAppDeactivate() {
    MusicHelper::pauseAll();
    SoundHelper::pauseAll();
    // Has to come before refresh, whose reply copies total_time from the local record; the other
    // way round the backend could get the time without this stretch.
    endPLayerTimer();
    refresh();
}

// Local play time wins over the backend's: the two time fields are replaced before the record is
// saved and posted. A failed load, no current player or no local record means no save and no post.
void BackendHelper::onEntityLoaded(const std::optional<json>& record) {
    const auto current = currentKey();
    if (!record || !record->is_object() || !current) return;
    auto local = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, *current);
    if (!local || !local->is_object()) return;
    BackendPlayerVO player = BackendPlayerVO::fromRecord(*record);
    player.longest_session_time = propertyText(local->value("longest_session_time", json(0)));
    player.total_time = propertyText(local->value("total_time", json("0")));
    player.saveQueued();
    postLog(PLAYER_LOG_SUFFIX, player.getObject());
}

void BackendHelper::postLog(const std::string& suffix, const json& record) {
    if (RecordLog* log = RecordLog::current()) log->post(suffix, record);
}

void BackendHelper::getEntity(const std::string& type, const std::string& id, EntityCallback callback) {
    engine::device::GameBackend::current().load(
        type, id, [callback = std::move(callback)](const std::optional<json>& record) {
            callback(record);
        });
}

void BackendHelper::logEvent(const std::string& name, const std::optional<json>& properties) {
    engine::device::GameBackend::current().logEvent(name, properties ? *properties : json::object());
}

// Properties that are absent or not an object send the bare name; otherwise {"level": 3, "ok":
// true} becomes the entries "3" and "true".
void BackendHelper::logDeviceEvents(const std::string& name, const std::optional<json>& properties) {
    auto& analytics = engine::device::SessionAnalytics::current();
    if (!properties || !properties->is_object()) {
        analytics.event(name);
        return;
    }
    engine::device::SessionAnalytics::Properties table;
    for (const auto& [key, value] : properties->items()) table[key] = propertyText(value);
    analytics.event(name, table);
}

std::string BackendHelper::recordText(const json& value) { return propertyText(value); }

double BackendHelper::recordNumber(const json& value) { return numberOf(value); }

void BackendHelper::reset() {
    RunState& s = state();
    if (s.listenedTo) {
        s.listenedTo->removeEventListener(engine::display::Event::ACTIVATE, s.activateToken);
        s.listenedTo->removeEventListener(engine::display::Event::DEACTIVATE, s.deactivateToken);
    }
    // Has to happen before the assignment below clears previousTerminate; without an init no
    // handler was replaced, so none is put back.
    if (s.initialized) std::set_terminate(s.previousTerminate);
    s = RunState{};
}

namespace {
// Registered during static initialisation for the effect of add; the constant itself is not read.
// application is dropped here because reset leaves it alone.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("BackendHelper", engine::core::RunState::Depth::Game, [] {
        BackendHelper::reset();
        BackendHelper::application.reset();
    });
}  // namespace

}  // namespace zumora
