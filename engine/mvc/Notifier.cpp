#include "engine/mvc/Notifier.h"

#include "engine/mvc/Facade.h"

namespace engine::mvc {

void Notifier::sendNotification(const std::string& notificationName, std::any body,
                                const std::string& type) {
    // Pin the facade: a handler may uninstall it while its own send is still running.
    std::shared_ptr<Facade> pinned = owner.lock();
    if (!pinned) pinned = Facade::getInstancePtr();
    pinned->sendNotification(notificationName, std::move(body), type);
}

Facade& Notifier::facade() const {
    if (auto f = owner.lock()) return *f;
    return Facade::getInstance();
}

}  // namespace engine::mvc
