#pragma once
#include <string_view>

namespace zumora {

// Push registration: starts the push service with the edition's key and secret, names the
// device by its id, keeps the token in the app record, tags the device with the slots that
// hold a registered player and saves a push-open record for every notification that brought
// the app back or whose alert was dismissed. Neither token nor payload nor keys reach the trace.
class PushHelper {
public:
    // updateTags params.
    static inline constexpr std::string_view REGISTERED = "registered";
    static inline constexpr std::string_view RESET = "reset";
    // open_method of push-open records.
    static inline constexpr const char* RESUME = "resume";
    static inline constexpr const char* ALERT_DISMISSED = "alert dismissed";

    // Once per run, at the end of every start-up, standalone or hosted.
    static void init();
    // Sets the slot's flag ("User1"/"User2" with "registered" or "reset"), stores it, and sends
    // the tags where the service runs.
    static void updateTags(std::string_view player, std::string_view params);
    // Forgets that the service was started (tests stand for a new run).
    static void reset();

private:
    static void savePushOpen(const std::string& payload, const char* openMethod);
};

}  // namespace zumora
