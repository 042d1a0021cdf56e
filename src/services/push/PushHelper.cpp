#include "services/push/PushHelper.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Trace.h"
#include "engine/device/PushService.h"
#include "services/backend/BackendPushVO.h"
#include "services/push/PushTagVo.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "model/PlayerResetListener.h"
#include "model/SessionConstants.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

using nlohmann::json;

bool& started() {
    static bool s = false;
    return s;
}

// The app record, an empty one when there is none.
json appRecord() {
    auto stored = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    return stored && stored->is_object() ? *stored : json::object();
}

void storeAppRecord(const json& record) {
    LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY, record);
}

// The app record's device id ("" when it has none).
std::string deviceID() {
    json record = appRecord();
    auto found = record.find("deviceID");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void trace(std::string_view message) { engine::core::Trace::log("push", message); }

}  // namespace

void PushHelper::init() {
    // A reset drops the slot's tag on every device, with or without push.
    struct DropTags : PlayerResetListener {
        void playerReset(std::string_view playerKey) override { updateTags(playerKey, RESET); }
    };
    PlayerResetListener::give(std::make_shared<DropTags>());
    auto& service = engine::device::PushService::current();
    if (!service.isSupported()) return;
    json record = appRecord();
    if (!record.contains("pnToken")) record["pnToken"] = "";
    if (!record.contains("pnTagObj")) record["pnTagObj"] = PushTagVo{}.toRecord();
    storeAppRecord(record);
    if (!service.notificationsAvailable()) return;
    service.start(AppKeys::PUSH_APP_KEY, AppKeys::PUSH_APP_SECRET);
    started() = true;
    service.setAlias(deviceID());
    engine::device::PushService::Handlers handlers;
    handlers.tokenRegistered = [](const std::string& token) {
        json current = appRecord();
        current["pnToken"] = token;
        storeAppRecord(current);
    };
    handlers.registrationFailed = [](const std::string& errorId, const std::string& message) {
        trace("registration failed: " + errorId + " " + message);
    };
    handlers.typesDisabled = [] { trace("some notification types are disabled"); };
    handlers.receivedInFront = [](const std::string&) { trace("notification received while in front"); };
    handlers.resumedFromNotification = [](const std::string& payload) { savePushOpen(payload, RESUME); };
    handlers.alertDismissed = [](const std::string& payload) { savePushOpen(payload, ALERT_DISMISSED); };
    service.setHandlers(std::move(handlers));
}

void PushHelper::savePushOpen(const std::string& payload, const char* openMethod) {
    BackendPushVO open;
    open.deviceid = deviceID();
    open.payload = payload;
    open.open_method = openMethod;
    open.saveQueued();
}

void PushHelper::updateTags(std::string_view player, std::string_view params) {
    json record = appRecord();
    PushTagVo flags = PushTagVo::fromRecord(record.value("pnTagObj", json::object()));
    // Any other params gives -1, which changes no flag but still sends the current tags where the
    // service runs.
    const int value = params == REGISTERED ? 1 : params == RESET ? 0 : -1;
    // With p1 0 and p2 1 stored, "registered" for PLAYER1 makes both 1, so setTags gets p1 and p2.
    // A player that is neither slot changes nothing.
    if (value >= 0 && player == SessionConstants::PLAYER1) flags.p1 = value;
    if (value >= 0 && player == SessionConstants::PLAYER2) flags.p2 = value;
    if (!record.contains("pnTagObj") || value >= 0) record["pnTagObj"] = flags.toRecord();
    storeAppRecord(record);
    auto& service = engine::device::PushService::current();
    if (service.isSupported() && started()) service.setTags(flags.tags());
}

void PushHelper::reset() {
    started() = false;
    PlayerResetListener::give(nullptr);
}

namespace {
// The variable exists for its initializer, which registers the reset while the program's static
// objects are built.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("PushHelper", engine::core::RunState::Depth::Game, [] {
        PushHelper::reset();
    });
}  // namespace

}  // namespace zumora
