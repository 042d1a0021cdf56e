#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreDatabase.h"

namespace engine::store {

// One named local store: a table from key to JSON value that survives restarts. Opening a
// name gives the same table for the whole run, and the values it hands out are live: a change
// made to one stays in memory and reaches the disk with the next write of that store. Each
// write puts the store's changes on disk in one transaction. A value no live handle was given
// out for changes only through the store, which knows what changed: adding to its array writes
// the new entry alone, so the cost of an add stays the same however long the array grows.
class LocalStore {
public:
    // A live value of the store; it stays valid (detached) after its key is removed.
    using Value = std::shared_ptr<nlohmann::json>;

    // The store of that name, read from disk the first time it is opened in the run.
    static std::shared_ptr<LocalStore> open(const std::string& name);
    // Writes the store's pending changes and drops it from the open table, so the next
    // open reads it from disk again. Nothing when it is not open; a store whose write fails
    // stays open until the frame loop's retry has written it.
    static void release(const std::string& name);
    // Writes every open store and closes the database (the application closes; tests use it
    // to stand for a restart). The next open starts again from disk.
    static void closeAll();
    // Why the stores' file cannot be opened (None when it is open); opens it when no store
    // has yet. Start-up asks before it shows anything that reads a child's records.
    static StoreDatabase::Trouble trouble();
    // The stores' file.
    static std::filesystem::path databaseFile();
    // Looks at the file again after a trouble. The stores opened meanwhile were read as empty,
    // so they are dropped unwritten (their changes would overwrite what the file holds) and
    // the next open reads the file. True when it is open now.
    static bool reopen();
    // Stores whose last write failed and that the frame loop writes again later.
    static std::size_t waitingStores();
    // How often a store whose write failed (another program held the lock, the disk was
    // full) is written again from the frame loop.
    static inline constexpr double RETRY_MS = 250;

    // The store's name.
    const std::string& getName() const { return name; }
    // The live value under the key, or null. From then on the key is compared with the disk
    // at every write of the store, since its holder may change it at any time.
    Value getObject(const std::string& key);
    // A deep copy of the value under the key; changes to it do not reach the store.
    std::optional<nlohmann::json> getObjectClone(const std::string& key) const;
    // A deep copy of at most the first count entries of the array under the key, or none
    // when the key holds no array.
    std::optional<nlohmann::json> getFrontClone(const std::string& key, std::size_t count) const;
    // True when the key holds a value.
    bool containsKey(const std::string& key) const;
    // The keys, in order.
    std::vector<std::string> keys() const;
    // Puts the live value under the key, in memory only (no write).
    void setObject(const std::string& key, Value value);
    // Puts a new value under the key, in memory only; returns it live.
    Value setObject(const std::string& key, nlohmann::json value);
    // Removes the key, in memory only. False when it held nothing.
    bool removeObject(const std::string& key);
    // Stores under the key and writes the store. With todo "add" the value is appended to
    // the array the key holds, or the key gets a new array holding it when it holds no array;
    // any other todo replaces the key's value. False when the write failed (logged; the
    // change stays in memory and goes with the next write).
    bool addObject(const std::string& key, nlohmann::json value, std::string_view todo = "set");
    // Writes the whole store: changed values, and removed keys deleted. False on failure
    // (logged; memory is kept as it is). While a StoreCommit is open the write waits for it.
    bool flush();
    // Empties the store and writes it.
    bool clear();

    // The todo of addObject that appends.
    static inline constexpr std::string_view ADD = "add";
    // The todo of addObject that replaces.
    static inline constexpr std::string_view SET = "set";

    explicit LocalStore(std::string name);

private:
    friend class StoreCommit;
    friend struct StoreRegistry;
    // What the store knows of a key's copy on disk.
    struct Sync {
        // The disk holds the key (as last read or written), so removing it deletes it there.
        bool onDisk = false;
        // A live handle was given out: the value is serialised and compared with diskText at
        // every write.
        bool shared = false;
        // The whole value goes to disk at the next write.
        bool whole = true;
        // For shared keys: the text the disk holds.
        std::string diskText;
        // Entries added to the array since the last write, as text (keys not shared only).
        std::vector<std::string> appended;
    };
    void load();
    // What the next write of the store takes to disk, and the bookkeeping once it landed.
    StoreDatabase::Changes pending();
    void written(const StoreDatabase::Changes& changes);
    // Puts the value under the key without giving out a handle.
    void put(const std::string& key, nlohmann::json value);

    std::string name;
    std::map<std::string, Value> values;
    // Keys the disk holds or that changed since; a key it could not read has no entry, so no
    // write ever deletes it.
    std::map<std::string, Sync> sync;
};

}  // namespace engine::store
