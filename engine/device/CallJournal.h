#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine::device {

// What a stand-in for a device extension or hosted service was asked, kept in memory on this
// machine only (never sent, never traced), newest last, the oldest dropped beyond a bound.
class CallJournal {
public:
    // One call: the operation and its arguments as texts.
    struct Call {
        std::string operation;
        std::vector<std::string> args;
    };
    // Calls kept at most.
    static inline constexpr std::size_t LIMIT = 1000;

    // Notes a call.
    void note(std::string operation, std::vector<std::string> args = {});
    // The calls noted, oldest first.
    const std::deque<Call>& calls() const { return entries; }
    // The operations noted, oldest first.
    std::vector<std::string> operations() const;
    // The last call of that operation, or null.
    const Call* last(const std::string& operation) const;
    // Forgets every call.
    void clear() { entries.clear(); }

private:
    std::deque<Call> entries;
};

}  // namespace engine::device
