#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/display/Event.h"

namespace engine::display {

// Sends typed events to listeners, along the parent chain for bubbling events: capture
// listeners of the ancestors first (outermost first), then the target, then, when the event
// bubbles, the ancestors again (innermost first). The chain is fixed and held strongly when
// the dispatch starts, so listeners may detach or dispose anything on it.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    // Names one registration, for removal.
    using Token = std::uint64_t;

    // Identity of a handler that is an owner's member function: a std::function alone has
    // none, so handlers that must be removable later are keyed this way.
    struct ListenerKey {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        bool operator==(const ListenerKey&) const = default;

        template <typename T, typename M>
        static ListenerKey of(const T* owner, M T::*fn) {
            static_assert(sizeof(fn) <= sizeof(member));
            ListenerKey k;
            k.owner = owner;
            std::memcpy(k.member.data(), &fn, sizeof(fn));
            return k;
        }
    };

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Adds a listener that belongs to no one (the object's own listeners, static functions);
    // the token removes it again. A listener that calls into another object takes an owner.
    Token addEventListener(const std::string& type, Listener listener, bool useCapture = false);
    // Adds a listener that belongs to an owner (a scope, or an object held by shared_ptr): it
    // does nothing once the owner is gone, the owner is held alive while it runs, and ending
    // the owner's scope removes it. Not added (token 0) for an owner not set or already gone.
    Token addEventListener(const std::string& type, const anim::OwnerRef& owner, Listener listener,
                           bool useCapture = false);
    // Adds owner->member as a listener, tied to ownerOf(owner) (its scope when it has one,
    // else the owner held weakly); adding the same owner and member for the same type again
    // does nothing. Events of another class than E are not passed to it.
    template <typename T, typename E>
    Token addEventListener(const std::string& type, T* owner, void (T::*member)(E&), bool useCapture = false) {
        return addEventListener(type, ListenerKey::of(owner, member), anim::ownerOf(owner),
                                [owner, member](Event& e) {
                                    if (auto* typed = dynamic_cast<E*>(&e)) (owner->*member)(*typed);
                                },
                                useCapture);
    }
    // Adds a listener of an owner under a key (see the owner form above); adding the same key
    // for the same type again does nothing.
    Token addEventListener(const std::string& type, const ListenerKey& key, const anim::OwnerRef& owner,
                           Listener listener, bool useCapture = false);

    // Removes one registration; unknown tokens are ignored.
    void removeEventListener(const std::string& type, Token token);
    // Removes the registration made under the key.
    void removeEventListener(const std::string& type, const ListenerKey& key);
    template <typename T, typename E>
    void removeEventListener(const std::string& type, T* owner, void (T::*member)(E&)) {
        removeEventListener(type, ListenerKey::of(owner, member));
    }
    // Removes every listener of the type, or of every type when type is empty.
    void removeEventListeners(const std::string& type = {});
    // True when some listener of the type is registered here.
    bool hasEventListener(const std::string& type) const;

    // Dispatches the event on this object. False when a listener stopped its propagation.
    bool dispatchEvent(Event& event);
    // Dispatches a plain event of the type with a data object.
    bool dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // The next object up the bubbling chain (display objects name their parent).
    virtual std::shared_ptr<EventDispatcher> bubbleParent() const { return nullptr; }

private:
    struct Entry {
        Token token;
        Listener fn;
        bool capture;
        bool keyed;
        ListenerKey key;
        anim::OwnerRef owner;
        bool removed = false;
    };
    Token add(const std::string& type, Entry entry);
    void dropOnEnd(const std::string& type, Token token, const anim::OwnerRef& owner);
    void invoke(Event& event, EventPhase phase, const std::shared_ptr<EventDispatcher>& self);
    void removeWhere(const std::string& type, const std::function<bool(const Entry&)>& match);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> listeners;
};

}  // namespace engine::display
