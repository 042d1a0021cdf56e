#pragma once
#include <string>
#include <vector>

#include "engine/device/CallJournal.h"
#include "engine/device/PushService.h"

namespace zumora::fakes {

// A push extension for tests: supported (unless told otherwise), notes every call, and lets
// the test play the service's events.
class FakePushService final : public engine::device::PushService {
public:
    bool supported = true;
    bool available = true;

    bool isSupported() const override { return supported; }
    bool notificationsAvailable() const override { return available; }
    void start(const std::string& appKey, const std::string& appSecret) override;
    void setAlias(const std::string& alias) override;
    void setTags(const std::vector<std::string>& tags) override;

    // Plays the service's events.
    void emitToken(const std::string& token);
    void emitRegistrationFailed(const std::string& errorId, const std::string& message);
    void emitResumed(const std::string& payload);
    void emitAlertDismissed(const std::string& payload);
    void emitReceivedInFront(const std::string& payload);

    // What was asked ("start" with key and secret, "setAlias", "setTags" with the tags).
    engine::device::CallJournal journal;
};

}  // namespace zumora::fakes
