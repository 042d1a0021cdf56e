/*
 * Routes notifications by name to mediators and commands, and holds the tables those are found in.
 * The listeners of a name share one list, where a null mediator stands for the command, whose
 * factory is looked up when its turn comes. Delivery is a plain nested call: handlers run before
 * the send returns, and may send again or change the lists meanwhile. Proxies, mediators and
 * commands get a weak link back to the facade before their registration or execute step runs.
 */
#include "engine/mvc/Facade.h"

#include <algorithm>
#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace engine::mvc {
namespace {
std::shared_ptr<Facade>& installed() {
    static std::shared_ptr<Facade> facade;
    return facade;
}
[[maybe_unused]] const bool facadeReset =
    core::RunState::add("engine facade", core::RunState::Depth::Engine, [] { Facade::install(nullptr); });
}  // namespace

// The reference owns nothing; code that must outlast a later install should hold getInstancePtr()
// instead.
Facade& Facade::getInstance() { return *getInstancePtr(); }

std::shared_ptr<Facade> Facade::getInstancePtr() {
    auto& f = installed();
    if (!f) f = std::make_shared<Facade>();
    return f;
}

std::shared_ptr<Facade> Facade::install(std::shared_ptr<Facade> facade) {
    auto previous = std::move(installed());
    installed() = std::move(facade);
    return previous;
}

void Facade::sendNotification(const std::string& notificationName, std::any body,
                              const std::string& type) {
    notifyObservers(Notification(notificationName, std::move(body), type));
}

void Facade::notifyObservers(const Notification& notification) {
    auto found = observerMap.find(notification.getName());
    if (found == observerMap.end()) return;
    // Holding the list keeps it readable after it was emptied and dropped from the map.
    std::shared_ptr<ObserverList> list = found->second;
    // A handler may install another facade and so drop the last outside reference to this one;
    // self keeps it alive until the delivery ends. It is null when no shared_ptr holds the facade.
    std::shared_ptr<Facade> self = weak_from_this().lock();
    // With listeners A, B, C, if A removes itself at index 0 the list becomes B, C and the next
    // index, 1, is C: B misses this notification.
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The copy pins the mediator until its handler returns.
        Observer observer = (*list)[i];
        // Caught per listener, so one failing handler neither stops the rest nor reaches the
        // sender.
        try {
            if (observer.mediator)
                observer.mediator->handleNotification(notification);
            else
                executeCommand(notification);
        } catch (const std::exception& e) {
            core::Trace::log("mvc", "handler of \"" + notification.getName() + "\" failed: " + e.what());
        } catch (...) {
            core::Trace::log("mvc", "handler of \"" + notification.getName() + "\" failed");
        }
    }
}

void Facade::registerCommand(const std::string& notificationName, CommandFactory factory) {
    if (!factory) return;
    // The list entry is added on the first mapping only; a second one would run the command twice
    // per delivery.
    if (commandMap.find(notificationName) == commandMap.end())
        addObserver(notificationName, Observer{nullptr});
    commandMap[notificationName] = std::move(factory);
}

bool Facade::hasCommand(const std::string& notificationName) const {
    return commandMap.find(notificationName) != commandMap.end();
}

void Facade::removeCommand(const std::string& notificationName) {
    if (commandMap.erase(notificationName) == 0) return;
    // Null selects the command's own entry, of which a name has at most one.
    removeObserver(notificationName, nullptr);
}

void Facade::executeCommand(const Notification& notification) {
    auto found = commandMap.find(notification.getName());
    if (found == commandMap.end()) return;
    // The local pointer keeps the command alive through execute, even if execute unmaps or remaps
    // its own name.
    std::shared_ptr<Command> command = found->second();
    if (!command) return;
    adopt(*command);
    command->execute(notification);
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy) {
    if (!proxy) return;
    adopt(*proxy);
    // Stored before onRegister, so the proxy can already be retrieved by name from inside that
    // step.
    proxyMap[proxy->getProxyName()] = proxy;
    proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const std::string& proxyName) const {
    auto found = proxyMap.find(proxyName);
    return found == proxyMap.end() ? nullptr : found->second;
}

bool Facade::hasProxy(const std::string& proxyName) const {
    return proxyMap.find(proxyName) != proxyMap.end();
}

std::shared_ptr<Proxy> Facade::removeProxy(const std::string& proxyName) {
    auto found = proxyMap.find(proxyName);
    if (found == proxyMap.end()) return nullptr;
    // Taken out of the table before onRemove, which therefore finds the name free; the local
    // pointer keeps the proxy alive through the call.
    std::shared_ptr<Proxy> proxy = std::move(found->second);
    proxyMap.erase(found);
    proxy->onRemove();
    return proxy;
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator) return;
    // A second mediator of a used name is allowed (the first stays a listener), but it is
    // almost always a screen switch that skipped its removal, so say so.
    if (hasMediator(mediator->getMediatorName()))
        engine::core::Trace::log("facade", "a second mediator registered as " + mediator->getMediatorName());
    adopt(*mediator);
    mediator->scope();  // from now on its callbacks hold it alive while they run
    // Listening starts before onRegister, so a notification sent from that step already reaches
    // this mediator. A name listed twice gives two entries and two calls.
    for (const std::string& name : mediator->listNotificationInterests())
        addObserver(name, Observer{mediator});
    mediatorMap[mediator->getMediatorName()] = mediator;
    mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const std::string& mediatorName) const {
    auto found = mediatorMap.find(mediatorName);
    return found == mediatorMap.end() ? nullptr : found->second;
}

bool Facade::hasMediator(const std::string& mediatorName) const {
    return mediatorMap.find(mediatorName) != mediatorMap.end();
}

std::shared_ptr<Mediator> Facade::removeMediator(const std::string& mediatorName) {
    auto found = mediatorMap.find(mediatorName);
    if (found == mediatorMap.end()) return nullptr;
    std::shared_ptr<Mediator> mediator = found->second;
    // The interests are asked for again, so they must be the same names as at registration; an
    // entry under a name no longer listed would stay and keep the mediator alive.
    for (const std::string& name : mediator->listNotificationInterests())
        removeObserver(name, mediator.get());
    mediatorMap.erase(mediatorName);
    // Runs while the scope is still open but after the listeners and the table entry are gone, so
    // notifications sent from here do not come back to this mediator.
    mediator->onRemove();
    // What the screen left pending (buttons, tweens, timers, replies, effects) goes with it.
    mediator->scope().end();
    return mediator;
}

std::size_t Facade::listenerCount(const std::string& notificationName) const {
    auto found = observerMap.find(notificationName);
    return found == observerMap.end() ? 0 : found->second->size();
}

void Facade::addObserver(const std::string& notificationName, Observer observer) {
    // A new name starts as a null pointer here, hence the check that follows.
    auto& list = observerMap[notificationName];
    if (!list) list = std::make_shared<ObserverList>();
    list->push_back(std::move(observer));
}

void Facade::removeObserver(const std::string& notificationName, const Mediator* mediator) {
    auto found = observerMap.find(notificationName);
    if (found == observerMap.end()) return;
    ObserverList& list = *found->second;
    // Matches by object, not by name, so another mediator registered under the same name keeps its
    // entries. Only the first match goes; a mediator with two entries needs two calls.
    auto entry = std::find_if(list.begin(), list.end(),
                              [mediator](const Observer& o) { return o.mediator.get() == mediator; });
    if (entry != list.end()) list.erase(entry);
    // An emptied list is dropped: a listener added later starts a new one that a delivery
    // still walking the old list does not reach.
    if (list.empty()) observerMap.erase(found);
}

// The link is weak because the facade owns its proxies and mediators; a shared one would form a
// cycle that keeps both alive. It stays empty when no shared_ptr holds the facade.
void Facade::adopt(Notifier& notifier) { notifier.owner = weak_from_this(); }

}  // namespace engine::mvc
