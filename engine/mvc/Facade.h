#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/mvc/Command.h"
#include "engine/mvc/Mediator.h"
#include "engine/mvc/Notification.h"
#include "engine/mvc/Proxy.h"

namespace engine::mvc {

// The single switchboard of the game: proxies by name, mediators by name, one command per
// notification name, and synchronous delivery in registration order.
//
// Delivery walks the live listener list of a name by position, re-reading its length before
// each step; it does not take a copy. Screens rely on exactly who misses a notification when
// a handler changes the list: removing a listener at or before the current position makes the
// next one be skipped, one removed further down is not called, one added is appended and
// reached, and a list that becomes empty is dropped at once, so a listener added after that
// starts a new list the running delivery never sees. Whoever a delivery is calling is held
// alive until that call returns, even when it removes or replaces itself.
//
// Hold a facade by shared_ptr: what it registers reaches it back through a weak reference.
class Facade : public std::enable_shared_from_this<Facade> {
public:
    using CommandFactory = std::function<std::shared_ptr<Command>()>;

    Facade() = default;
    virtual ~Facade() = default;
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // The facade the game runs on; a plain one is created on first use unless one was installed.
    static Facade& getInstance();
    // The same, as a shared pointer.
    static std::shared_ptr<Facade> getInstancePtr();
    // Installs the run's facade (the game's own subclass, or a fresh one per test); an empty
    // pointer drops it. Returns the previous one.
    static std::shared_ptr<Facade> install(std::shared_ptr<Facade> facade);

    // Builds a notification and delivers it to every listener of its name before returning.
    void sendNotification(const std::string& notificationName, std::any body = {},
                          const std::string& type = {});
    // Delivers a ready notification.
    void notifyObservers(const Notification& notification);

    // Maps a command class to a name; every delivery of the name makes a new one and runs it.
    // A later mapping of the same name replaces the class, keeping its place in the list.
    void registerCommand(const std::string& notificationName, CommandFactory factory);
    template <typename C>
    void registerCommand(const std::string& notificationName) {
        registerCommand(notificationName, [] { return std::make_shared<C>(); });
    }
    // True when a command is mapped to the name.
    bool hasCommand(const std::string& notificationName) const;
    // Unmaps the name's command; nothing when none is mapped.
    void removeCommand(const std::string& notificationName);

    // Stores the proxy under its name, replacing any earlier one without telling it, then
    // calls its registration step.
    void registerProxy(std::shared_ptr<Proxy> proxy);
    // The proxy registered under the name, or null.
    std::shared_ptr<Proxy> retrieveProxy(const std::string& proxyName) const;
    template <typename P>
    std::shared_ptr<P> retrieveProxy(const std::string& proxyName) const {
        return std::dynamic_pointer_cast<P>(retrieveProxy(proxyName));
    }
    // True when a proxy is registered under the name.
    bool hasProxy(const std::string& proxyName) const;
    // Drops the proxy of that name and calls its removal step; returns it (null when none).
    std::shared_ptr<Proxy> removeProxy(const std::string& proxyName);

    // Adds the mediator's listener entries (in the order of its interests), stores it under
    // its name and calls its registration step. A name already in use is not checked: the
    // newcomer replaces the earlier one in the table and the earlier one stays a listener.
    void registerMediator(std::shared_ptr<Mediator> mediator);
    // The mediator registered under the name, or null.
    std::shared_ptr<Mediator> retrieveMediator(const std::string& mediatorName) const;
    template <typename M>
    std::shared_ptr<M> retrieveMediator(const std::string& mediatorName) const {
        return std::dynamic_pointer_cast<M>(retrieveMediator(mediatorName));
    }
    // True when a mediator is registered under the name.
    bool hasMediator(const std::string& mediatorName) const;
    // Takes out the mediator's listener entries, drops it from the table, calls its removal
    // step and ends its scope (so a removed mediator is not registered again); returns it
    // (null when none is registered under the name).
    std::shared_ptr<Mediator> removeMediator(const std::string& mediatorName);

    // Listener entries currently held for a name (command and mediators).
    std::size_t listenerCount(const std::string& notificationName) const;

private:
    // One entry of a name's listener list: a mediator, or the name's command when null.
    struct Observer {
        std::shared_ptr<Mediator> mediator;
    };
    using ObserverList = std::vector<Observer>;

    void addObserver(const std::string& notificationName, Observer observer);
    void removeObserver(const std::string& notificationName, const Mediator* mediator);
    void executeCommand(const Notification& notification);
    void adopt(Notifier& notifier);

    std::unordered_map<std::string, std::shared_ptr<ObserverList>> observerMap;
    std::unordered_map<std::string, CommandFactory> commandMap;
    std::unordered_map<std::string, std::shared_ptr<Proxy>> proxyMap;
    std::unordered_map<std::string, std::shared_ptr<Mediator>> mediatorMap;
};

}  // namespace engine::mvc
