#include "engine/core/RunState.h"

#include <algorithm>
#include <utility>

namespace engine::core {
namespace {
struct Entry {
    std::string owner;
    RunState::Depth depth;
    RunState::Reset reset;
};
// In the order reset() runs them.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

bool RunState::add(std::string_view owner, Depth depth, Reset reset) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }), list.end());
    // Game owners before engine owners; within a depth, in the order of registration.
    auto at = depth == Depth::Game
                  ? std::find_if(list.begin(), list.end(), [](const Entry& e) { return e.depth == Depth::Engine; })
                  : list.end();
    list.insert(at, Entry{std::string(owner), depth, std::move(reset)});
    return true;
}

void RunState::reset() {
    // A reset may register an owner (a first use of a registry inside another's reset), so
    // walk a copy.
    std::vector<Entry> list = entries();
    for (const Entry& e : list) e.reset();
}

std::vector<std::string> RunState::owners() {
    std::vector<std::string> out;
    for (const Entry& e : entries()) out.push_back(e.owner);
    return out;
}

}  // namespace engine::core
