/*
 * Decides whether the device is online from the setting first, and from the system's interface
 * list when the setting holds none of the four accepted words.
 */
#include "engine/net/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/Settings.h"

namespace engine::net {

bool NetworkStatus::isOnline() {
    std::string forced = core::Settings::get(FORCE_ONLINE);
    if (forced == "1" || forced == "true") return true;
    if (forced == "0" || forced == "false") return false;
    return hasActiveInterface();
}

bool NetworkStatus::hasActiveInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as offline.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // The system may list interfaces without an address, and the family is read through that
        // pointer.
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        // IFF_UP alone means switched on; IFF_RUNNING adds that the link is working.
        bool usable = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
        up = usable && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace engine::net
