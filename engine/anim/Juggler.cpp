/*
 * Steps a list of animations, tweens and delayed calls by the frame's seconds and runs the
 * completion of those that end. An entry's clock pointer is null for a plain frame animation, and
 * pausing, killing and completion apply only where it is set. While an advance runs, slots are
 * blanked or appended but not erased, so the loop's indexes stay valid. compact() does nothing
 * until the outermost advance has finished, then drops the blanked and ended entries.
 */
#include "engine/anim/Juggler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Guarded.h"
#include "engine/core/RunState.h"

namespace engine::anim {
std::shared_ptr<Juggler> Juggler::create() { return std::shared_ptr<Juggler>(new Juggler()); }

Juggler& Juggler::main() {
    static std::shared_ptr<Juggler> clock = create();
    return *clock;
}

namespace {
// Every tween and delayed call of the game's clock ends, none completing.
[[maybe_unused]] const bool clockReset =
    core::RunState::add("engine animation clock", core::RunState::Depth::Engine, [] {
        Juggler::main().killAll();
        Juggler::main().setAmbientStep(0);
    });
}  // namespace

void Juggler::add(std::shared_ptr<Animatable> item) {
    if (!item || contains(item.get())) return;
    Entry e;
    e.clock = dynamic_cast<ClockItem*>(item.get());
    // Taken before the move below, since an emptied pointer would give an identity that matches
    // nothing.
    e.identity = OwnerRef(item);
    e.item = std::move(item);
    entries.push_back(std::move(e));
}

void Juggler::remove(const Animatable* item) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.item.get() == item; });
    if (it == entries.end()) return;
    // Held here until the entry is gone: its destructor may come back to this clock.
    auto keep = std::move(it->item);
    it->clock = nullptr;
    // During an advance the blanked slot stays, because erasing it would shift the entries the
    // loop has yet to reach; compact() drops it afterwards.
    if (advancing == 0) entries.erase(it);
}

bool Juggler::contains(const Animatable* item) const {
    if (!item) return false;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.item.get() == item && !(e.clock && e.clock->isDone());
    });
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(double seconds, std::function<void()> fn, OwnerRef owner) {
    auto call = DelayedCall::create(seconds, std::move(fn), std::move(owner));
    add(call);
    return call;
}

void Juggler::pauseAll() {
    for (auto& e : entries)
        if (e.clock && !e.clock->isDone()) e.clock->pause();
}

void Juggler::resumeAll() {
    for (auto& e : entries)
        if (e.clock) e.clock->resume();
}

void Juggler::killAll() {
    // Copied: nothing runs on a kill, but the list must not move under the loop.
    std::vector<std::shared_ptr<Animatable>> items;
    for (auto& e : entries)
        if (e.clock) items.push_back(e.item);
    for (auto& item : items) static_cast<ClockItem*>(item.get())->kill();
    compact();
}

void Juggler::killTweensOf(const OwnerRef& target) {
    if (!target.isSet()) return;
    std::vector<std::shared_ptr<Animatable>> items;
    for (auto& e : entries)
        if (e.clock) items.push_back(e.item);
    for (auto& item : items) static_cast<ClockItem*>(item.get())->killOwnedBy(target);
    compact();
}

void Juggler::killEverywhere(const OwnerRef& target) {
    if (!target.isSet()) return;
    forEachLive([&](Juggler& j) {
        j.killTweensOf(target);
        std::vector<const Animatable*> animations;
        for (auto& e : j.entries)
            if (!e.clock && e.item && e.identity.sameAs(target)) animations.push_back(e.item.get());
        for (auto* a : animations) j.remove(a);
    });
}

void Juggler::advanceTime(double seconds) {
    // Written as a negated comparison so that NaN is turned away too; 0 passes and still steps the
    // items.
    if (!(seconds >= 0.0) || std::isinf(seconds)) return;
    // Pinned: a completion step may drop the last outside reference to this clock.
    auto self = weak_from_this().lock();
    ++advancing;
    elapsed += seconds;
    ambientGathered += seconds;
    // With an ambient step of 0.1 and frames of 0.04, the gathered time reaches 0.04, 0.08, then
    // 0.12: the third frame is due, hands ambient items the whole 0.12 and gathering starts again
    // from 0.
    const bool ambientDue = ambientGathered >= ambientStep;
    const double ambientSeconds = ambientGathered;
    if (ambientDue) ambientGathered = 0;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a callback may add items and reallocate the list; it also keeps the item
        // alive if the callback removes it.
        Entry e = entries[i];
        if (!e.item) continue;
        // Delayed calls report themselves ambient but are stepped with the frame's own seconds, so
        // a coarse ambient step does not make them late.
        const bool ambientMotion = ambientStep > 0 && e.item->ambient() && !dynamic_cast<DelayedCall*>(e.clock);
        if (ambientMotion && !ambientDue) continue;
        const double step = ambientMotion ? ambientSeconds : seconds;
        if (!e.clock) {
            guarded("frame animation", [&] { e.item->advanceTime(step); });
            continue;
        }
        if (!e.clock->isDone()) guarded("tween step", [&] { e.clock->advanceTime(step); });
        if (e.clock->isDone()) {
            entries[i].item = nullptr;
            entries[i].clock = nullptr;
            guarded("tween completion", [&] { e.clock->runCompletion(); });
        }
    }
    --advancing;
    compact();
}

void Juggler::compact() {
    if (advancing > 0) return;
    // Moved out first: destroying an item may come back to this clock.
    std::vector<Entry> kept, dropped;
    kept.reserve(entries.size());
    for (auto& e : entries) {
        bool gone = !e.item || (e.clock && e.clock->isDone());
        (gone ? dropped : kept).push_back(std::move(e));
    }
    // The dropped entries are destroyed only after this, so an item's destructor that calls back
    // finds a complete list.
    entries = std::move(kept);
}

// Pending delayed calls count as ambient here, so a clock with nothing else on it gives true.
bool Juggler::onlyAmbient() const {
    return std::all_of(entries.begin(), entries.end(), [](const Entry& e) {
        return !e.item || (e.clock && e.clock->isDone()) || e.item->ambient();
    });
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.item && !(e.clock && e.clock->isDone());
    }));
}

}  // namespace engine::anim
