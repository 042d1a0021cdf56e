#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumora {

// A keyed cache that outlives the run: an index store holds one info record per key (the id
// of the key's payload store and the key's metadata), and each value sits in its own store.
class PersistentStore {
public:
    // The metadata name the index keeps for the payload's id.
    static constexpr const char* NAME_FIELD = "name";

    explicit PersistentStore(std::string name);

    // Puts the value under the key in a new payload store; the key's metadata becomes a copy
    // of metaData (a record; anything else counts as none), never merged with the old one.
    void setObject(const std::string& key, const nlohmann::json& value, const nlohmann::json& metaData = nullptr);
    void removeObject(const std::string& key);
    // The value under the key; none when the key has none.
    std::optional<nlohmann::json> getObject(const std::string& key);
    bool containsKey(const std::string& key);
    // Sets one metadata value of a key. Fails ("object key not recognized", "'name' is
    // reserved for internal use"), returning the reason, for an unknown key or the reserved
    // name; none on success.
    std::optional<std::string> setMetaData(const std::string& key, const std::string& metaName,
                                           const nlohmann::json& value);
    // One metadata value of a key; none when absent.
    std::optional<nlohmann::json> getMetaData(const std::string& key, const std::string& metaName);
    // Removes every key with its payload.
    void clear();
    // Writes the index.
    void flush();
    const std::string& name() const { return storeName; }

private:
    std::string payloadOf(const std::string& key);

    std::string storeName;
};

}  // namespace zumora
