#pragma once
#include <algorithm>
#include <vector>

namespace engine::anim {

// Keeps a list of every live object of a kind (every clock, every timer queue), so that
// dispose can reach an object's tweens and timers wherever they run. Inherit it as
// LiveList<Kind>. The list itself is never destroyed, so objects that die at exit can
// still leave it.
template <typename Kind>
class LiveList {
protected:
    LiveList() { all().push_back(this); }
    ~LiveList() { std::erase(all(), this); }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    // Calls fn on every live object; ones that die during the walk are passed over.
    template <typename F>
    static void forEachLive(F fn) {
        auto snapshot = all();
        for (LiveList* item : snapshot)
            if (std::find(all().begin(), all().end(), item) != all().end()) fn(static_cast<Kind&>(*item));
    }

private:
    static std::vector<LiveList*>& all() {
        static auto* list = new std::vector<LiveList*>;
        return *list;
    }
};

}  // namespace engine::anim
