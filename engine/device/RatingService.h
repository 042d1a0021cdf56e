#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/device/Installable.h"

namespace engine::device {

class DesktopRatingService;

// The store-rating prompt offered by a device extension.
class RatingService : public Installable<RatingService, DesktopRatingService> {
public:
    // What the prompt is made with.
    struct PromptSettings {
        std::string appId;
        std::string title;
        std::string message;
        std::string rateLabel;
        std::string laterLabel;
        std::string neverLabel;
        // The extension's show conditions, in its order.
        int conditions[3] = {0, 0, 0};
    };
    // The extension's five events; each may be empty.
    struct Handlers {
        std::function<void()> shown;
        std::function<void()> rateChosen;
        std::function<void()> laterChosen;
        std::function<void()> declined;
        std::function<void()> notShownOffline;
    };

    virtual ~RatingService() = default;
    // True when the device has the rating extension.
    virtual bool isSupported() const = 0;
    // Creates the prompt.
    virtual void create(const PromptSettings& settings) = 0;
    // Switches the extension's test mode.
    virtual void setTestMode(bool on) = 0;
    // Reports an application launch; the extension may show the prompt by its conditions.
    virtual void onLaunch() = 0;
    // Shows the prompt now with this title and message.
    virtual void showNow(const std::string& title, const std::string& message) = 0;
    // Sets who hears the extension's events.
    void setHandlers(Handlers h) { handlers = std::move(h); }


protected:
    Handlers handlers;
};

// The desktop has no app store prompt: it reports itself unsupported and does nothing.
class DesktopRatingService final : public RatingService {
public:
    bool isSupported() const override { return false; }
    void create(const PromptSettings&) override {}
    void setTestMode(bool) override {}
    void onLaunch() override {}
    void showNow(const std::string&, const std::string&) override {}
};

}  // namespace engine::device
