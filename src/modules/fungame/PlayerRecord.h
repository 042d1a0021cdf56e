#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumora::fungame {

// One player's record in the side game's own store "PLAYER_DATA", under the host's player id.
// Read back with types: the store file can be edited or broken, so a field that is missing,
// of the wrong type or out of range takes its creation value, and counts are whole numbers
// from 0 to MAX_COUNT.
struct PlayerRecord {
    static inline constexpr const char* PLAYER_DATA = "PLAYER_DATA";
    // What a play and a boost cost.
    static inline constexpr long long PRICE = 10;
    // No count read back or handed in goes beyond this.
    static inline constexpr long long MAX_COUNT = 1'000'000'000;

    std::string playerid;
    std::string playername;
    long long coins = 0;
    long long boost = 5;
    long long bestscore = 0;
    bool tutorial = true;

    // The record stored under the id, or none when there is none.
    static std::optional<PlayerRecord> load(const std::string& id);
    // Writes the record under its id, to disk at once.
    void save() const;

    nlohmann::json toJson() const;
    // A record read from stored JSON under the key id (its playerid is the key).
    static PlayerRecord fromJson(const nlohmann::json& stored, const std::string& id);
    // A whole number from 0 to MAX_COUNT, or none for anything else (fractions are cut).
    static std::optional<long long> count(const nlohmann::json& value);
};

}  // namespace zumora::fungame
