/*
 * Passes reads and writes on to the LocalStore of the given name, opened anew by each call, and
 * removes a player slot across several stores. The reset deletes and flushes the stored records
 * first, then clears the slot's values in memory, and tells the listener last.
 */
#include "model/LocalStorage.h"

#include <string>

#include "model/AppConstants.h"
#include "model/SessionConstants.h"
#include "engine/store/LocalStore.h"
#include "model/PlayerResetListener.h"

namespace zumora {
using json = nlohmann::json;

namespace {
std::shared_ptr<engine::store::LocalStore> open(std::string_view store) {
    return engine::store::LocalStore::open(std::string(store));
}
}  // namespace

void LocalStorage::addObject(std::string_view store, std::string_view key, json value,
                             std::string_view todo) {
    open(store)->addObject(std::string(key), std::move(value), todo);
}

std::shared_ptr<json> LocalStorage::getObject(std::string_view store, std::string_view key) {
    return open(store)->getObject(std::string(key));
}

std::optional<json> LocalStorage::getObjectClone(std::string_view store, std::string_view key) {
    return open(store)->getObjectClone(std::string(key));
}

std::optional<json> LocalStorage::getFrontClone(std::string_view store, std::string_view key, std::size_t count) {
    return open(store)->getFrontClone(std::string(key), count);
}

// Returning by value is what makes the copy, nested values included.
json LocalStorage::clone(const json& value) { return value; }

// For slot 1 the player key is "User1" and the report keys run from "User1Grade1" to
// "User1Grade5". Any slot other than 1 would clear the second player's memory, so callers pass
// only 1 or 2.
void LocalStorage::resetUser(int slot) {
    const std::string player = "User" + std::to_string(slot);
    auto reports = open(REPORT_DATA);
    for (int grade = 1; grade <= 5; ++grade) reports->removeObject(player + "Grade" + std::to_string(grade));
    reports->flush();
    auto players = open(STUDENT_INFO_DATA);
    // The id must be read before the player record is removed, because it is the key of the side
    // game's record. It stays empty when the record is missing or its SID is not text, and the
    // side game's store is then left alone.
    std::string id;
    if (auto record = players->getObject(player); record && record->is_object()) {
        if (auto sid = record->find("SID"); sid != record->end() && sid->is_string()) id = sid->get<std::string>();
    }
    players->removeObject(player);
    players->flush();
    // The side game's record of the player goes too: nothing reads it under that id again.
    if (!id.empty()) {
        auto sideGame = open(PLAYER_DATA);
        sideGame->removeObject(id);
        sideGame->flush();
    }
    // Nothing of the old player stays in memory for the next one made in this slot: nickname,
    // id, side-game best score and the play counters the game screens count on from.
    const bool first = slot == 1;
    (first ? AppConstants::user1 : AppConstants::user2).clear();
    (first ? AppConstants::SID1 : AppConstants::SID2).clear();
    (first ? AppConstants::bestScore1 : AppConstants::bestScore2) = 0;
    (first ? AppConstants::levelsAttempted1 : AppConstants::levelsAttempted2) = 0;
    (first ? AppConstants::levelsPlayed1 : AppConstants::levelsPlayed2) = 0;
    (first ? AppConstants::itemsPlayed1 : AppConstants::itemsPlayed2) = 0;
    // Only the active player's session is ended; resetting the other slot leaves it running.
    if (AppConstants::curUser == slot) {
        AppConstants::curUser = 0;
        SessionConstants::SID.clear();
    }
    if (PlayerResetListener* listener = PlayerResetListener::current()) listener->playerReset(player);
}

void LocalStorage::resetUser1() { resetUser(1); }

void LocalStorage::resetUser2() { resetUser(2); }

}  // namespace zumora
