#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/device/CallJournal.h"
#include "engine/device/Installable.h"
#include "engine/loop/FrameTask.h"

namespace engine::device {

class LocalGameBackend;

// The hosted game backend's client as the game uses it: started with a game id, key and
// version; records (entities with an "id") saved through a persistent queue and loaded back
// by type and id, answering on a later frame; analytics events; error reports.
class GameBackend : public Installable<GameBackend, LocalGameBackend> {
public:
    using Record = nlohmann::json;
    using LoadCallback = std::function<void(const std::optional<Record>& record)>;

    virtual ~GameBackend() = default;
    // Starts the client (the first call of a run counts; later ones are noted only).
    virtual void start(const std::string& gameId, const std::string& gameKey, const std::string& version) = 0;
    // Queues a save of the record of that type. A record without an "id" gets a new one,
    // which is returned (and set in the stored copy). The caller does not wait.
    virtual std::string saveQueued(const std::string& type, Record record, bool publicAccess = false) = 0;
    // Loads the record of that type and id; the callback runs on a later poll, with nothing
    // when there is no such record.
    virtual void load(const std::string& type, const std::string& id, LoadCallback callback) = 0;
    // A named analytics event with a property record.
    virtual void logEvent(const std::string& name, const Record& properties) = 0;
    // An error report: the error and a text.
    virtual void logError(const std::string& error, const std::string& message) = 0;
    // Moves the queue on and answers loads; runs once per frame while there is work.
    virtual void poll() = 0;
};

// The stand-in on this machine: no hosted service exists here, so queued saves go through a
// persistent queue in the local store "GameBackend.queue" into the local store
// "GameBackend.records", where loads find them; events and error reports are noted in a
// journal. Nothing leaves the machine, and ids and keys are never traced.
class LocalGameBackend final : public GameBackend {
public:
    // The local stores of the queue and of the saved records.
    static inline constexpr const char* QUEUE_STORE = "GameBackend.queue";
    static inline constexpr const char* RECORD_STORE = "GameBackend.records";
    // The key of the queue's array.
    static inline constexpr const char* QUEUE_KEY = "pending";
    // Length of generated record ids.
    static inline constexpr std::size_t ID_LENGTH = 16;

    LocalGameBackend();

    void start(const std::string& gameId, const std::string& gameKey, const std::string& version) override;
    std::string saveQueued(const std::string& type, Record record, bool publicAccess = false) override;
    void load(const std::string& type, const std::string& id, LoadCallback callback) override;
    void logEvent(const std::string& name, const Record& properties) override;
    void logError(const std::string& error, const std::string& message) override;
    void poll() override;

    // True once started.
    bool started() const { return running; }
    // Saves still waiting in the persistent queue.
    std::size_t queuedSaves() const;
    // What was asked besides saves and loads ("start", "event", "error"), oldest first.
    const CallJournal& journal() const { return calls; }
    // Where a record of that type and id is kept in the record store.
    static std::string recordKey(const std::string& type, const std::string& id);

private:
    struct PendingLoad {
        std::string type, id;
        LoadCallback callback;
    };
    std::string newId();

    bool running = false;
    CallJournal calls;
    std::vector<PendingLoad> loads;
    std::mt19937_64 ids;
    loop::FrameTask task;
};

}  // namespace engine::device
