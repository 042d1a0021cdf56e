#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/core/LiveCount.h"
#include "engine/mvc/Notification.h"
#include "engine/mvc/Notifier.h"

namespace engine::mvc {

// A named owner of a view that listens to the notifications it lists. Held by shared_ptr:
// the facade keeps it alive while it is registered and while a delivery is calling it.
// Everything it registers that calls back later is tied to its scope (scope(), or the
// mediator itself as owner); the facade ends the scope when it removes the mediator.
class Mediator : public Notifier,
                 public std::enable_shared_from_this<Mediator>,
                 public anim::Scoped,
                 public core::LiveCounted<Mediator> {
public:
    explicit Mediator(std::string mediatorName) : mediatorName(std::move(mediatorName)) {}

    // The name it is registered under (a screen's is its class name).
    const std::string& getMediatorName() const { return mediatorName; }
    // The names it wants, read once when it is registered and once when it is removed.
    virtual std::vector<std::string> listNotificationInterests() const { return {}; }
    // Called for every delivery of a name it listed.
    virtual void handleNotification(const Notification& notification) {}
    // Called after it is stored and its listener entries are added.
    virtual void onRegister() {}
    // Called after its listener entries are taken out and it is dropped from the table; its
    // scope ends right after.
    virtual void onRemove() {}

protected:
    std::weak_ptr<void> scopeHolder() override { return weak_from_this(); }

private:
    std::string mediatorName;
};

}  // namespace engine::mvc
