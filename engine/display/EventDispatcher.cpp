/*
 * Keeps listeners by event type and delivers an event along the parent chain. Each
 * addEventListener overload here builds an entry for add(), and the owned ones also have
 * dropOnEnd() remove it when the owner ends. Removal goes through removeWhere(), which flags
 * entries as well as erasing them, because invoke() works on a copy of the list that shares those
 * entries. dispatchEvent() fixes the chain first, then calls invoke() on each object with the
 * phase that decides which listeners run.
 */
#include "engine/display/EventDispatcher.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Trace.h"

namespace engine::display {

namespace {
// Starts at 1 because 0 is returned for a listener that was not added. One counter serves all
// dispatchers, so a token taken from one matches no entry in another.
std::atomic<EventDispatcher::Token> nextToken{1};
}

EventDispatcher::Token EventDispatcher::add(const std::string& type, Entry entry) {
    auto& list = listeners[type];
    // Listeners whose owner went are let go as the list grows again.
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) {
        if (!e->owner.expired()) return false;
        e->removed = true;
        return true;
    });
    list.push_back(std::make_shared<Entry>(std::move(entry)));
    return list.back()->token;
}

// The callback holds the dispatcher weakly, so a long-lived owner does not keep it alive; once the
// dispatcher is gone the callback does nothing.
void EventDispatcher::dropOnEnd(const std::string& type, Token token, const anim::OwnerRef& owner) {
    std::weak_ptr<EventDispatcher> self = weak_from_this();
    owner.onEnd([self, type, token] {
        if (auto d = self.lock()) d->removeEventListener(type, token);
    }, self);
}

EventDispatcher::Token EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                                         bool useCapture) {
    // An empty std::function would throw when called, so it is refused here.
    if (!listener) return 0;
    return add(type, {nextToken++, std::move(listener), useCapture, false, {}, {}});
}

EventDispatcher::Token EventDispatcher::addEventListener(const std::string& type, const anim::OwnerRef& owner,
                                                         Listener listener, bool useCapture) {
    if (!listener) return 0;
    if (!owner.isSet() || owner.expired()) {
        if (!owner.isSet()) core::Trace::once("listener.no-owner", "display", "a listener was given no owner; not added");
        return 0;
    }
    Token token = add(type, {nextToken++, std::move(listener), useCapture, false, {}, owner});
    dropOnEnd(type, token, owner);
    return token;
}

EventDispatcher::Token EventDispatcher::addEventListener(const std::string& type, const ListenerKey& key,
                                                         const anim::OwnerRef& owner, Listener listener,
                                                         bool useCapture) {
    if (!listener) return 0;
    if (!owner.isSet() || owner.expired()) {
        if (!owner.isSet()) core::Trace::once("listener.no-owner", "display", "a listener was given no owner; not added");
        return 0;
    }
    if (auto it = listeners.find(type); it != listeners.end()) {
        for (const auto& e : it->second) {
            // An entry whose owner is gone does not count as a duplicate: the key holds a raw
            // address, which a new object may reuse. The capture flag is compared too, so one
            // handler can be registered once for each setting.
            if (e->keyed && e->key == key && e->capture == useCapture && !e->owner.expired()) return e->token;
        }
    }
    Token token = add(type, {nextToken++, std::move(listener), useCapture, true, key, owner});
    dropOnEnd(type, token, owner);
    return token;
}

void EventDispatcher::removeWhere(const std::string& type, const std::function<bool(const Entry&)>& match) {
    auto sweep = [&](std::vector<std::shared_ptr<Entry>>& list) {
        std::erase_if(list, [&](const std::shared_ptr<Entry>& e) {
            if (!match(*e)) return false;
            e->removed = true;  // a dispatch already running skips it
            return true;
        });
    };
    if (type.empty()) {
        for (auto& [t, list] : listeners) sweep(list);
    } else if (auto it = listeners.find(type); it != listeners.end()) {
        sweep(it->second);
    }
    std::erase_if(listeners, [](const auto& kv) { return kv.second.empty(); });
}

void EventDispatcher::removeEventListener(const std::string& type, Token token) {
    removeWhere(type, [token](const Entry& e) { return e.token == token; });
}

// The capture flag is not compared, so both registrations of a key go.
void EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
    removeWhere(type, [&key](const Entry& e) { return e.keyed && e.key == key; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    removeWhere(type, [](const Entry&) { return true; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners.find(type);
    return it != listeners.end() && !it->second.empty();
}

void EventDispatcher::invoke(Event& event, EventPhase phase, const std::shared_ptr<EventDispatcher>& self) {
    auto it = listeners.find(event.type());
    if (it == listeners.end()) return;
    auto snapshot = it->second;  // listeners added during this delivery wait for the next event
    event.currentRef = self;
    event.phaseNow = phase;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        // At the target neither test applies, so capture and plain listeners both run there, in
        // the order they were added.
        if (phase == EventPhase::Capturing && !entry->capture) continue;
        if (phase == EventPhase::Bubbling && entry->capture) continue;
        if (entry->owner.expired()) continue;
        auto pin = entry->owner.lock();  // the owner stays alive while its listener runs
        auto fn = entry->fn;             // the listener may remove itself while it runs
        fn(event);
        if (event.stoppedNow) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // lock() gives null rather than throwing when no shared_ptr holds this object; the event's
    // target is then null.
    std::shared_ptr<EventDispatcher> self = weak_from_this().lock();
    // The chain is pinned for the whole dispatch.
    std::vector<std::shared_ptr<EventDispatcher>> ancestors;
    // For a button in a panel on a stage this yields panel, stage; capturing walks it backwards,
    // bubbling forwards. The size limit ends the walk if the parent links form a loop.
    for (auto p = bubbleParent(); p && ancestors.size() < 10000; p = p->bubbleParent()) {
        ancestors.push_back(p);
    }
    event.targetRef = self;
    // Cleared so that the same event object can be dispatched again after being stopped.
    event.stopped = event.stoppedNow = false;
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped; ++it) {
        (*it)->invoke(event, EventPhase::Capturing, *it);
    }
    if (!event.stopped) invoke(event, EventPhase::AtTarget, self);
    if (event.bubbles()) {
        for (auto it = ancestors.begin(); it != ancestors.end() && !event.stopped; ++it) {
            (*it)->invoke(event, EventPhase::Bubbling, *it);
        }
    }
    event.currentRef.reset();
    return !event.stopped;
}

bool EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    return dispatchEvent(e);
}

}  // namespace engine::display
