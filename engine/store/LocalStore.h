#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

// One named local store: a table from key to JSON value that survives restarts. Opening a
// name gives the same table for the whole run, and the values it hands out are live: a change
// made to one stays in memory and reaches the disk with the next write of that store. Each
// write puts the whole store on disk in one transaction.
class LocalStore {
public:
    // A live value of the store; it stays valid (detached) after its key is removed.
    using Value = std::shared_ptr<nlohmann::json>;

    // The store of that name, read from disk the first time it is opened in the run.
    static std::shared_ptr<LocalStore> open(const std::string& name);
    // Writes the store's pending changes and drops it from the open table, so the next
    // open reads it from disk again. Nothing when it is not open.
    static void release(const std::string& name);
    // Writes every open store and closes the database (the application closes; tests use it
    // to stand for a restart). The next open starts again from disk.
    static void closeAll();

    // The store's name.
    const std::string& getName() const { return name; }
    // The live value under the key, or null.
    Value getObject(const std::string& key) const;
    // A deep copy of the value under the key; changes to it do not reach the store.
    std::optional<nlohmann::json> getObjectClone(const std::string& key) const;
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
    // (logged; memory is kept as it is).
    bool flush();
    // Empties the store and writes it.
    bool clear();

    // The todo of addObject that appends.
    static inline constexpr std::string_view ADD = "add";
    // The todo of addObject that replaces.
    static inline constexpr std::string_view SET = "set";

    explicit LocalStore(std::string name);

private:
    void load();

    std::string name;
    std::map<std::string, Value> values;
    // What the disk holds for each key, as last read or written, so a write touches only
    // changed keys and never deletes rows it could not read.
    std::map<std::string, std::string> onDisk;
};

}  // namespace engine::store
