/*
 * Turns records into queued POST requests on one shared RestService. logEvent wraps a record's
 * JSON text in a single form field and builds the address from the setting, while logData sends
 * the record's members to an address the caller gives. Both drop the record with a trace when the
 * address is empty.
 */
#include "services/logger/EventLogger.h"

#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "model/AppConstants.h"
#include "services/logger/HttpMethod.h"

namespace zumora {

using nlohmann::json;

// Trailing slashes are cut so the join has exactly one: "host//" with suffix "1v0.levelvo" gives
// "host/zumora.1v0.levelvo". A setting of slashes alone counts as not configured.
std::string EventLogger::LOGGING_URL_START() {
    std::string base = engine::core::Settings::serviceAddress(LOGGING_SETTING);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base.empty() ? "" : base + "/zumora.";
}

RestService& EventLogger::getService() {
    if (!service) service = RestService::create(AppConstants::CURRENT_APP);
    return *service;
}

void EventLogger::logEvent(const std::string& suffix, const json& record) {
    const std::string start = LOGGING_URL_START();
    // Without an address a record could never leave the queue: it is not kept.
    if (start.empty()) {
        engine::core::Trace::log("logger", "no logging address configured; " + suffix + " record not queued");
        return;
    }
    // The replace handler substitutes invalid UTF-8 in a text; the default handler would throw and
    // lose the whole record.
    getService().requestQueued(HttpMethod::POST, start + suffix, json{{JSON_FIELD, record.dump(-1, ' ', false, json::error_handler_t::replace)}}, false);
}

void EventLogger::logData(const std::string& address, const json& record) {
    if (address.empty()) {
        engine::core::Trace::log("logger", "no service address configured; form not queued");
        return;
    }
    getService().requestQueued(HttpMethod::POST, address, record, false);
}

namespace {
// Each run opens its own sender on first use.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("EventLogger", engine::core::RunState::Depth::Game, [] { EventLogger::service.reset(); });
}  // namespace

}  // namespace zumora
