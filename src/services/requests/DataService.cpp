/*
 * Turns two settings into base addresses that can be joined directly with a relative path, and
 * passes one-shot requests on to JSONHelper. Constructing a DataService only calls sendData, so
 * the object holds no state. The request id is dropped here, which leaves the callbacks' owner as
 * the caller's means to end a request early.
 */
#include "services/requests/DataService.h"

#include "engine/core/Settings.h"

namespace zumora {

namespace {

std::string baseAddress(const char* setting) {
    std::string address = engine::core::Settings::serviceAddress(setting);
    // An unset setting stays empty instead of becoming "/", so a caller can still test for it;
    // "host/api" becomes "host/api/".
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

}  // namespace

std::string DataService::SERVER_URL() { return baseAddress(GAME_DATA_SETTING); }

std::string DataService::KORDEX_URL() { return baseAddress(CONTENT_MANAGER_SETTING); }

DataService::DataService(const std::string& address, const std::string& method,
                         const std::optional<nlohmann::json>& fields, JSONHelper::ResultCallback onReceiveData,
                         bool loaderFlag, JSONHelper::ErrorCallback errorCallback) {
    sendData(address, method, fields, std::move(onReceiveData), loaderFlag, std::move(errorCallback));
}

void DataService::sendData(const std::string& address, const std::string& method,
                           const std::optional<nlohmann::json>& fields, JSONHelper::ResultCallback onReceiveData,
                           bool loaderFlag, JSONHelper::ErrorCallback errorCallback) {
    JSONHelper::loadJSONData(address, method, fields, std::move(onReceiveData), loaderFlag, std::move(errorCallback));
}

}  // namespace zumora
