#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/mvc/Mediator.h"
#include "engine/mvc/Notification.h"

namespace zumora::testing {

// A small screen for tests: registered under a real screen name, it records what it hears and
// can run a scripted reaction.
class TestScreen : public engine::mvc::Mediator {
public:
    TestScreen(std::string name, std::vector<std::string> interests = {})
        : Mediator(std::move(name)), interests(std::move(interests)) {}

    std::vector<std::string> listNotificationInterests() const override { return interests; }
    void handleNotification(const engine::mvc::Notification& notification) override {
        received.push_back(notification);
        if (onNotification) onNotification(notification);
    }
    void onRegister() override {
        registered = true;
        if (onRegistered) onRegistered();
    }
    void onRemove() override { removed = true; }

    std::vector<std::string> interests;
    std::vector<engine::mvc::Notification> received;
    std::function<void(const engine::mvc::Notification&)> onNotification;
    std::function<void()> onRegistered;
    bool registered = false;
    bool removed = false;
};

// Installs test screen classes under every screen name of the game.
struct FrameScreens {
    static void install();
};

}  // namespace zumora::testing
