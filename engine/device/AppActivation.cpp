/*
 * Remembers whether the application is in front and tells listeners when that changes. Both events
 * go through change(), which ignores a repeat of the current state, stores the new one so that
 * isActive() already agrees, and then calls listeners in order of registration.
 */
#include "engine/device/AppActivation.h"

#include <algorithm>
#include <memory>

namespace engine::device {
namespace {
struct Entry {
    AppActivation::Token token;
    // Shared with the snapshot in change(), so a listener that removes itself is not destroyed
    // while it runs.
    std::shared_ptr<AppActivation::Listener> listener;
};
struct State {
    std::vector<Entry> listeners;
    AppActivation::Token next = 1;
    bool active = true;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

AppActivation::Token AppActivation::addListener(Listener listener) {
    Token t = state().next++;
    state().listeners.push_back(Entry{t, std::make_shared<Listener>(std::move(listener))});
    return t;
}

void AppActivation::removeListener(Token token) {
    auto& l = state().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [token](const Entry& e) { return e.token == token; }), l.end());
}

void AppActivation::activate() { change(true); }
void AppActivation::deactivate() { change(false); }
bool AppActivation::isActive() { return state().active; }

// The token counter keeps running, so an old token cannot remove a listener added later.
void AppActivation::reset() {
    state().listeners.clear();
    state().active = true;
}

void AppActivation::change(bool active) {
    if (state().active == active) return;
    state().active = active;
    // A copy of the tokens: listeners may add or remove listeners while hearing the event.
    std::vector<Entry> snapshot = state().listeners;
    for (const Entry& e : snapshot) {
        const auto& live = state().listeners;
        bool stillThere = std::any_of(live.begin(), live.end(), [&](const Entry& x) { return x.token == e.token; });
        if (stillThere && *e.listener) (*e.listener)(active);
    }
}

}  // namespace engine::device
