#pragma once
#include <memory>
#include <typeinfo>

#include "engine/core/RunState.h"

namespace engine::device {

// The run's one instance of a device service: the desktop default until a test or a tool
// installs another.
template <typename Service, typename Default>
class Installable {
public:
    // The service of the run.
    static Service& current() {
        auto& s = slot();
        if (!s) s = std::make_shared<Default>();
        return *s;
    }
    // Installs a service; empty brings the default back on next use. Returns the previous one.
    static std::shared_ptr<Service> install(std::shared_ptr<Service> service) {
        auto previous = std::move(slot());
        slot() = std::move(service);
        return previous;
    }

private:
    static std::shared_ptr<Service>& slot() {
        static std::shared_ptr<Service> s;
        // Registered with the first use of the service: the desktop default again after a reset.
        static const bool reset = core::RunState::add(typeid(Service).name(), core::RunState::Depth::Engine,
                                                      [] { slot().reset(); });
        (void)reset;
        return s;
    }
};

}  // namespace engine::device
