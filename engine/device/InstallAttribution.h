#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/device/CallJournal.h"
#include "engine/device/Installable.h"

namespace engine::device {

class LocalInstallAttribution;

// The install-attribution service: a developer key with an optional store identifier, then
// the install tracking.
class InstallAttribution : public Installable<InstallAttribution, LocalInstallAttribution> {
public:
    virtual ~InstallAttribution() = default;
    // Sets the developer key and, on stores that need it, the app's store identifier.
    virtual void setDeveloperKey(const std::string& devKey, const std::optional<std::string>& appId) = 0;
    // Reports the install (once per run).
    virtual void sendTracking() = 0;

};

// The desktop stand-in: notes the calls locally ("setDeveloperKey" with "set"/"empty" and
// whether a store identifier came, "sendTracking") and sends nothing.
class LocalInstallAttribution final : public InstallAttribution {
public:
    void setDeveloperKey(const std::string& devKey, const std::optional<std::string>& appId) override;
    void sendTracking() override;
    // What was asked, oldest first.
    const CallJournal& journal() const { return calls; }

private:
    CallJournal calls;
};

}  // namespace engine::device
