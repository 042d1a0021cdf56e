/*
 * Notes each attribution call in the journal; a store id that is present but empty still counts as
 * "with store id".
 */
#include "engine/device/InstallAttribution.h"

namespace engine::device {
void LocalInstallAttribution::setDeveloperKey(const std::string& devKey, const std::optional<std::string>& appId) {
    calls.note("setDeveloperKey", {devKey.empty() ? "empty" : "set", appId ? "with store id" : "without store id"});
}

void LocalInstallAttribution::sendTracking() { calls.note("sendTracking"); }

}  // namespace engine::device
