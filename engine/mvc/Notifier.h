#pragma once
#include <any>
#include <memory>
#include <string>

namespace engine::mvc {

class Facade;

// Base of mediators, proxies and commands: lets them send through the facade that holds them.
class Notifier {
public:
    virtual ~Notifier() = default;

    // Sends a notification through this object's facade (see facade()).
    void sendNotification(const std::string& notificationName, std::any body = {},
                          const std::string& type = {});
    // The facade this object was registered with or created by; the installed facade
    // (Facade::getInstance) when it has none yet.
    Facade& facade() const;

private:
    friend class Facade;
    std::weak_ptr<Facade> owner;
};

}  // namespace engine::mvc
