/*
 * Queues record saves in one local store, copies them into a second store on a later poll, and
 * answers loads from that second store. saveQueued and load only add work and wake the frame task;
 * poll does the work. It applies queued saves before it answers loads, so a load can find a record
 * saved just before it. Starts, events and errors go to the call journal alone.
 */
#include "engine/device/GameBackend.h"

#include <exception>

#include "engine/core/Trace.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreCommit.h"

namespace engine::device {
using store::LocalStore;

// Ids come from the system's entropy, not the game's random source: saving a record must not
// shift the draws of a scripted or seeded game.
LocalGameBackend::LocalGameBackend()
    : ids(std::random_device{}()), task(loop::FramePhase::Network, [this] {
          // Polling comes before the test, so a load requested by a callback during this poll
          // keeps the task running.
          poll();
          return !loads.empty();  // saves that failed to apply are tried again with the next call
      }) {}

void LocalGameBackend::start(const std::string& gameId, const std::string& gameKey, const std::string& version) {
    calls.note("start", {gameId.empty() ? "empty" : "set", gameKey.empty() ? "empty" : "set", version});
    running = true;
}

std::string LocalGameBackend::newId() {
    static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The bounds are inclusive and sizeof counts the terminating null: 62 characters give 63, so
    // the last index is 61, the 'Z'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string id;
    for (std::size_t i = 0; i < ID_LENGTH; ++i) id += alphabet[pick(ids)];
    return id;
}

std::string LocalGameBackend::recordKey(const std::string& type, const std::string& id) { return type + "/" + id; }

std::string LocalGameBackend::saveQueued(const std::string& type, Record record, bool publicAccess) {
    // Anything but an object is replaced by an empty one, because looking up "id" by key would
    // throw on an array or a number.
    if (!record.is_object()) record = Record::object();
    // A missing, empty or non-string id counts as none: a numeric 7 is overwritten with a
    // generated id.
    std::string id = record.contains("id") && record["id"].is_string() ? record["id"].get<std::string>() : "";
    if (id.empty()) {
        id = newId();
        record["id"] = id;
    }
    Record entry = {{"type", type}, {"record", std::move(record)}, {"public", publicAccess}};
    if (!LocalStore::open(QUEUE_STORE)->addObject(QUEUE_KEY, std::move(entry), LocalStore::ADD))
        core::Trace::log("backend", "a record save is kept in memory until the local store can be written");
    task.wake();
    return id;
}

void LocalGameBackend::load(const std::string& type, const std::string& id, LoadCallback callback) {
    loads.push_back(PendingLoad{type, id, std::move(callback)});
    task.wake();
}

void LocalGameBackend::logEvent(const std::string& name, const Record& properties) {
    // Invalid UTF-8 in a property is replaced; the default handler would throw.
    calls.note("event", {name, properties.dump(-1, ' ', false, Record::error_handler_t::replace)});
}

void LocalGameBackend::logError(const std::string& error, const std::string& message) {
    calls.note("error", {error, message});
}

std::size_t LocalGameBackend::queuedSaves() const {
    auto pending = LocalStore::open(QUEUE_STORE)->getObject(QUEUE_KEY);
    return pending && pending->is_array() ? pending->size() : 0;
}

void LocalGameBackend::poll() {
    auto queue = LocalStore::open(QUEUE_STORE);
    auto pending = queue->getObject(QUEUE_KEY);
    if (pending && pending->is_array() && !pending->empty()) {
        // The records and the emptied queue land as one save.
        store::StoreCommit sync("backend records");
        auto records = LocalStore::open(RECORD_STORE);
        for (const auto& entry : *pending) {
            // The queue lives on disk: an entry of any other shape is passed over, never trusted.
            if (!entry.is_object() || !entry.contains("record") || !entry.contains("type")) continue;
            const Record& record = entry["record"];
            if (!entry["type"].is_string() || !record.is_object() || !record.contains("id") || !record["id"].is_string())
                continue;
            records->setObject(recordKey(entry["type"].get<std::string>(), record["id"].get<std::string>()), record);
        }
        // Entries passed over above leave the queue here too.
        queue->addObject(QUEUE_KEY, Record::array(), LocalStore::SET);
        sync.commit();
    }
    std::vector<PendingLoad> due;
    // Callbacks may call load, which appends to loads; iterating a separate list keeps the loop
    // valid and leaves new requests for the next poll.
    due.swap(loads);
    auto records = LocalStore::open(RECORD_STORE);
    for (auto& l : due) {
        if (!l.callback) continue;
        std::optional<Record> found;
        if (auto r = records->getObjectClone(recordKey(l.type, l.id))) found = std::move(*r);
        // One throwing handler must not keep the remaining loads from being answered.
        try {
            l.callback(found);
        } catch (const std::exception& e) {
            core::Trace::log("backend", std::string("record load handler failed: ") + e.what());
        }
    }
}

}  // namespace engine::device
