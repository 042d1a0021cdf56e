#pragma once
#include <string>

namespace engine::net {

// The online test of the request channels and the content update: some network interface
// is up and is not the loopback one. The setting "force_online" ("1"/"true" or "0"/"false",
// environment ZUMORA_FORCE_ONLINE) decides instead when set, for tests and offline runs.
class NetworkStatus {
public:
    // The setting that forces the answer.
    static inline constexpr const char* FORCE_ONLINE = "force_online";

    // True when the device has a connection (or the setting says so).
    static bool isOnline();
    // What the interfaces alone say, ignoring the setting.
    static bool hasActiveInterface();
};

}  // namespace engine::net
