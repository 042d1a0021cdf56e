#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Installable.h"

namespace engine::device {

class DesktopPushService;

// The hosted push-notification service reached through a device extension: support tests,
// the client start, the device's alias and tags, and six events.
class PushService : public Installable<PushService, DesktopPushService> {
public:
    // What the service reports; each may be empty.
    struct Handlers {
        std::function<void(const std::string& token)> tokenRegistered;
        std::function<void(const std::string& errorId, const std::string& message)> registrationFailed;
        std::function<void()> typesDisabled;
        std::function<void(const std::string& payload)> receivedInFront;
        std::function<void(const std::string& payload)> resumedFromNotification;
        std::function<void(const std::string& payload)> alertDismissed;
    };

    virtual ~PushService() = default;
    // True when the device has the push extension.
    virtual bool isSupported() const = 0;
    // True when notifications are switched on for the app.
    virtual bool notificationsAvailable() const = 0;
    // Starts the service client with the application key and secret.
    virtual void start(const std::string& appKey, const std::string& appSecret) = 0;
    // Names the device at the service.
    virtual void setAlias(const std::string& alias) = 0;
    // Replaces the device's tag list at the service.
    virtual void setTags(const std::vector<std::string>& tags) = 0;
    // Sets who hears the service's events.
    void setHandlers(Handlers h) { handlers = std::move(h); }


protected:
    Handlers handlers;
};

// The desktop has no push extension: it reports itself unsupported and does nothing.
class DesktopPushService final : public PushService {
public:
    bool isSupported() const override { return false; }
    bool notificationsAvailable() const override { return false; }
    void start(const std::string&, const std::string&) override {}
    void setAlias(const std::string&) override {}
    void setTags(const std::vector<std::string>&) override {}
};

}  // namespace engine::device
