#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumora {

// A first-in-first-out queue that outlives the run: an index store lists the entries newest
// first (the head, the oldest, is the last entry), and each entry's object sits in a small
// store of its own named by a random id. Every enqueue and dequeue is on disk when it returns
// (payload before index on the way in, index before payload on the way out), so a kill at
// any moment loses no entry that was queued and brings back none that was taken.
class PersistentQueue {
public:
    // The index's member that lists the entries, and the older form's list of payload names.
    static constexpr const char* ELEMENTS = "elements";
    static constexpr const char* LEGACY_KEYS = "keys";

    // Opens the queue of that name, taking an index of the older form into the current one.
    explicit PersistentQueue(std::string name);

    // Stores the object as the newest entry, with its meta text (none: null).
    void enqueue(const nlohmann::json& object, const nlohmann::json& metaData = nullptr);
    // Removes the head and gives its object; none when the queue is empty.
    std::optional<nlohmann::json> dequeue();
    // The head's object; none when the queue is empty. Entries whose payload is gone are
    // dropped on the way.
    std::optional<nlohmann::json> peek();
    // Replaces the head's object in its own store, the entry keeping its place and id (a
    // request's count of tries); false when the queue is empty or the store refused it.
    bool replaceHead(const nlohmann::json& object);
    // Removes every entry with its payload.
    void clear();
    // Writes the index.
    void flush();
    // Keeps the entries for which keep(position, meta) is true (position 0 is the newest)
    // and removes the others with their payloads.
    void filter(const std::function<bool(std::size_t position, const nlohmann::json& meta)>& keep);
    // Entries in the index.
    std::size_t length();
    const std::string& name() const { return queueName; }

private:
    nlohmann::json& elements();
    // The head's object, with its index entry dropped first when take is set.
    std::optional<nlohmann::json> head(bool take);

    std::string queueName;
};

}  // namespace zumora
