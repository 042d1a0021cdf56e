/*
 * Calls are appended to a deque and dropped from the front past the limit, and last() searches
 * from the back so the newest match wins.
 */
#include "engine/device/CallJournal.h"

namespace engine::device {

void CallJournal::note(std::string operation, std::vector<std::string> args) {
    entries.push_back(Call{std::move(operation), std::move(args)});
    while (entries.size() > LIMIT) entries.pop_front();
}

std::vector<std::string> CallJournal::operations() const {
    std::vector<std::string> out;
    for (const auto& c : entries) out.push_back(c.operation);
    return out;
}

// The pointer is good only until that call is dropped or cleared.
const CallJournal::Call* CallJournal::last(const std::string& operation) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->operation == operation) return &*it;
    return nullptr;
}

}  // namespace engine::device
