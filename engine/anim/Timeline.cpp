/*
 * Advances clock items along one common time. Placing an item with add or append only records its
 * offset; step then hands each unfinished child the seconds it has not yet had and runs its
 * completion straight after. Once the children are done and the latest planned end is reached, the
 * timeline completes.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Guarded.h"

namespace engine::anim {

std::shared_ptr<Timeline> Timeline::create() { return std::shared_ptr<Timeline>(new Timeline()); }

Timeline& Timeline::add(std::shared_ptr<ClockItem> item, double offsetSeconds) {
    // An offset after an endless child stays infinite: that item never starts.
    if (item) children.push_back({std::move(item), offsetSeconds > 0 ? offsetSeconds : 0});
    return *this;
}

Timeline& Timeline::append(std::shared_ptr<ClockItem> item, double gapSeconds) {
    // A negative gap overlaps: after 2 seconds of items, -0.5 starts the new one at 1.5.
    return add(std::move(item), totalDuration() + (std::isfinite(gapSeconds) ? gapSeconds : 0));
}

Timeline& Timeline::onComplete(std::function<void()> fn) {
    setCompletion(std::move(fn));
    return *this;
}

double Timeline::totalDuration() const {
    double end = 0;
    for (const auto& c : children) end = std::max(end, c.offset + c.item->totalDuration());
    return end;
}

void Timeline::kill() {
    if (isDone()) return;
    ClockItem::kill();
    for (auto& c : children) c.item->kill();
}

void Timeline::killOwnedBy(const OwnerRef& target) {
    for (auto& c : children) c.item->killOwnedBy(target);
}

void Timeline::step(double seconds) {
    markRunning();
    time += seconds;
    // By index: a child's completion step may place further children.
    for (std::size_t i = 0; i < children.size() && !isDone(); ++i) {
        auto item = children[i].item;
        if (item->isDone()) continue;
        double local = time - children[i].offset;
        if (local < 0) continue;
        // The first delta is only the part past the offset: with offset 1.0 and time going from
        // 0.9 to 1.1, the child gets 0.1.
        double delta = local - children[i].given;
        children[i].given = local;
        guarded("timeline step", [&] { item->advanceTime(delta); });
        guarded("timeline completion", [&] { item->runCompletion(); });
    }
    if (isDone()) return;
    bool allDone = std::all_of(children.begin(), children.end(), [](const Child& c) { return c.item->isDone(); });
    // An empty timeline passes both tests on its first step.
    if (allDone && time >= totalDuration()) markCompleted();
}

}  // namespace engine::anim
