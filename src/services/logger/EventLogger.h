#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/logger/RestService.h"

namespace zumora {

// The game's way to the maker's event-logging service and its subscribe and feedback
// services: every record goes through one persistent queue (RestService) that survives
// restarts and waits while the device is offline. Callers never learn the outcome.
class EventLogger {
public:
    EventLogger() = delete;

    // The setting that holds the event-logging service's address (scheme and host).
    static constexpr const char* LOGGING_SETTING = "logging_url";
    // Form field that carries a record's JSON text.
    static constexpr const char* JSON_FIELD = "json";

    // The queued sender, made on first use with the edition's id; null before.
    static inline std::shared_ptr<RestService> service;

    // The logging service's address followed by "/zumora.": a suffix ("1v0.levelvo") ends it.
    // Empty while the setting is not configured.
    static std::string LOGGING_URL_START();
    // Queues a post of the record (a record or an array of records) to LOGGING_URL_START() +
    // suffix, as the form field "json" holding its JSON text.
    static void logEvent(const std::string& suffix, const nlohmann::json& record);
    // Queues a post to the address whose form fields are the record's members.
    static void logData(const std::string& address, const nlohmann::json& record);
    // The sender, made when missing.
    static RestService& getService();
};

}  // namespace zumora
