#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ClockItem.h"

namespace engine::anim {

// A sequence of tweens and delayed calls, each starting at its offset from the
// timeline's start; paused, resumed and killed as a unit. Completes once its last child
// has ended.
class Timeline final : public ClockItem {
public:
    static std::shared_ptr<Timeline> create();

    // Places an item to start this many seconds after the timeline starts.
    Timeline& add(std::shared_ptr<ClockItem> item, double offsetSeconds = 0);
    // Places an item to start when everything placed so far has ended, plus a gap.
    Timeline& append(std::shared_ptr<ClockItem> item, double gapSeconds = 0);
    // Runs once when the timeline completes (never when it is killed).
    Timeline& onComplete(std::function<void()> fn);

    double totalDuration() const override;
    // Held, it shows no motion.
    bool ambient() const override { return isPaused(); }
    // Seconds advanced so far.
    double currentTime() const { return time; }
    // How many items were placed.
    std::size_t size() const { return children.size(); }

    // Kills the timeline and every child still running.
    void kill() override;
    // Kills the children that belong to the target; the timeline itself runs on.
    void killOwnedBy(const OwnerRef& target) override;

protected:
    void step(double seconds) override;

private:
    Timeline() : ClockItem(OwnerRef{}) {}
    struct Child {
        std::shared_ptr<ClockItem> item;
        double offset = 0;
        double given = 0;  // seconds of its own time handed to it so far
    };
    std::vector<Child> children;
    double time = 0;
};

}  // namespace engine::anim
