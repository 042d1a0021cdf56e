#include "services/requests/EventLogger.h"

#include "engine/core/Trace.h"
#include "services/requests/DataService.h"

namespace zumora {

void EventLogger::logData(const std::string& address, const nlohmann::json& record) {
    if (address.empty()) {
        engine::core::Trace::log("network", "a form was not sent: its service address is not set");
        return;
    }
    // The reply is not read; the failure is traced by the request layer.
    DataService::sendData(address, "POST", record, JSONHelper::ResultCallback::unowned([](const auto&) {}), false,
                          JSONHelper::ErrorCallback::unowned([] {}));
}

}  // namespace zumora
