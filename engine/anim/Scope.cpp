#include "engine/anim/Scope.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Guarded.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"

namespace engine::anim {

OwnerRef::OwnerRef(const Scope& scope) : ref(scope.life), life(scope.life), set(true) {}

bool OwnerRef::onEnd(std::function<void()> undo, std::weak_ptr<void> alive) const {
    if (!undo) return false;
    auto l = life.lock();
    if (!l) return false;
    if (l->ended) {
        guarded("scope end", undo);
        return false;
    }
    const bool watched = alive.owner_before(std::weak_ptr<void>{}) || std::weak_ptr<void>{}.owner_before(alive);
    if (l->undo.size() >= l->sweepAt) {
        // Steps of things that went by themselves (a disposed object, a call dropped) are let go.
        std::erase_if(l->undo, [](const detail::Lifetime::Undo& u) { return u.watched && u.alive.expired(); });
        l->sweepAt = std::max<std::size_t>(64, 2 * l->undo.size());
    }
    l->undo.push_back({std::move(alive), watched, std::move(undo)});
    return true;
}

Scope::Scope() : life(std::make_shared<detail::Lifetime>()) {}

Scope::~Scope() { end(); }

void Scope::setHolder(const std::weak_ptr<void>& holder) {
    if (life->held || holder.expired()) return;
    life->holder = holder;
    life->held = true;
}

void Scope::end() {
    if (life->ended) return;
    life->ended = true;
    const OwnerRef self(*this);
    Juggler::killEverywhere(self);
    TimerQueue::cancelEverywhere(self);
    // Steps added while these run (an undo that registers again) run at once, as for any
    // registration on an ended scope.
    auto steps = std::exchange(life->undo, {});
    for (auto& step : steps) {
        if (step.watched && step.alive.expired()) continue;
        guarded("scope end", step.fn);
    }
}

}  // namespace engine::anim
