#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/store/LocalStore.h"

namespace zumora {

// Everything the game remembers between runs apart from progress and level files: named
// stores of records, each key holding a record, an array, a text or a number. A value read
// here is the live value: changing it changes the store in memory, and the next write of
// that store takes it to disk. Every addObject writes its store at once.
class LocalStorage {
public:
    // The two player records, under SessionConstants::PLAYER1 and PLAYER2.
    static constexpr std::string_view STUDENT_INFO_DATA = "student_info_data";
    // The device's app record, under APP_DATA_KEY.
    static constexpr std::string_view APP_DATA = "APP_DATA";
    static constexpr std::string_view APP_DATA_KEY = "APP_DATA_KEY";
    // Play records per player and grade, under "User" + n + "Grade" + g.
    static constexpr std::string_view REPORT_DATA = "REPORT_DATA";
    // Leaderboard entries waiting to be sent.
    static constexpr std::string_view LEADERBOARD_QUEUE_DATA = "LEADERBOARD_QUEUE_DATA";
    static constexpr std::string_view LEADERBOARD_QUEUE_KEY = "LEADERBOARD_QUEUE_KEY";
    // The log channel's queue (nothing feeds it).
    static constexpr std::string_view LOG_DATA = "LOG_DATA";
    static constexpr std::string_view LOG_KEY = "LOG_KEY";
    // The side game's own store: one record per player, under the player's id.
    static constexpr std::string_view PLAYER_DATA = "PLAYER_DATA";

    static constexpr std::string_view ADD = engine::store::LocalStore::ADD;
    static constexpr std::string_view SET = engine::store::LocalStore::SET;

    // "add": appends the value to the array under the key (a new array when the key holds
    // nothing); "set" and any other text: the key gets the value. Then writes the store.
    static void addObject(std::string_view store, std::string_view key, nlohmann::json value,
                          std::string_view todo = SET);
    // The live value under the key, or null.
    static std::shared_ptr<nlohmann::json> getObject(std::string_view store, std::string_view key);
    // A deep copy of the value under the key, or none; changes to it stay out of the store.
    static std::optional<nlohmann::json> getObjectClone(std::string_view store, std::string_view key);
    // A deep copy of at most the first count entries of the array under the key, or none when
    // the key holds no array (a queue's next batch, without copying the whole queue).
    static std::optional<nlohmann::json> getFrontClone(std::string_view store, std::string_view key, std::size_t count);
    // A deep copy of any value.
    static nlohmann::json clone(const nlohmann::json& value);

    // Reset of slot 1 or 2: deletes the slot's play records of all five grades, its player
    // record and the side game's record of that player, empties the slot in memory (nickname,
    // id, best score and play counters; curUser becomes 0 and the session's player id empty if
    // it was that slot) and tells the run's PlayerResetListener (push registration). The app record and the leaderboard queue
    // stay.
    static void resetUser1();
    static void resetUser2();

private:
    static void resetUser(int slot);
};

}  // namespace zumora
