#pragma once
#include <any>
#include <string>

#include "engine/mvc/Notifier.h"

namespace engine::mvc {

// A named model object registered with the facade.
class Proxy : public Notifier {
public:
    explicit Proxy(std::string proxyName, std::any data = {})
        : proxyName(std::move(proxyName)), data(std::move(data)) {}

    // The name it is registered under.
    const std::string& getProxyName() const { return proxyName; }
    // Free model data for proxies that keep no typed fields of their own.
    const std::any& getData() const { return data; }
    // Replaces the free model data.
    void setData(std::any value) { data = std::move(value); }
    // Called after it is stored under its name.
    virtual void onRegister() {}
    // Called after it is removed by name (never when a proxy of the same name replaces it).
    virtual void onRemove() {}

private:
    std::string proxyName;
    std::any data;
};

}  // namespace engine::mvc
