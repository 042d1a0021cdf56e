/*
 * Turns a player's record into JSON and back, with the local store at both ends. load fetches a
 * stored object by id and hands it to fromJson, which starts from a fresh record and overwrites
 * only the fields that pass their check, with count deciding for the numbers. One bad field
 * therefore costs that field alone, not the whole record.
 */
#include "modules/fungame/PlayerRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/store/LocalStore.h"

namespace zumora::fungame {

using nlohmann::json;

std::optional<long long> PlayerRecord::count(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // The sign is tested before rounding, so -0.5 gives none.
    if (!std::isfinite(number) || number < 0) return std::nullopt;
    // Capping comes before the cast, since a double too big for long long cannot be cast with a
    // defined result: 12.7 gives 12, and 5e12 gives 1000000000.
    return static_cast<long long>(std::min(std::floor(number), static_cast<double>(MAX_COUNT)));
}

PlayerRecord PlayerRecord::fromJson(const json& stored, const std::string& id) {
    PlayerRecord record;
    record.playerid = id;
    if (!stored.is_object()) {
        engine::core::Trace::log("fungame", "the stored record of a player is not a record; made again");
        return record;
    }
    auto field = [&](const char* name) -> const json* {
        auto found = stored.find(name);
        return found == stored.end() ? nullptr : &*found;
    };
    if (const json* name = field("playername"); name && name->is_string()) record.playername = name->get<std::string>();
    // A missing count is skipped without a log line, and a bad one is logged; both keep the
    // default already in the record, such as 5 for boost.
    for (auto [name, target] : {std::pair{"coins", &record.coins}, std::pair{"boost", &record.boost},
                                std::pair{"bestscore", &record.bestscore}}) {
        const json* value = field(name);
        if (!value) continue;
        if (auto whole = count(*value)) {
            *target = *whole;
        } else {
            engine::core::Trace::log("fungame", std::string("a stored ") + name + " is not a count; taken as new");
        }
    }
    if (const json* tutorial = field("tutorial"); tutorial && tutorial->is_boolean()) record.tutorial = tutorial->get<bool>();
    return record;
}

json PlayerRecord::toJson() const {
    return {{"playerid", playerid}, {"playername", playername}, {"coins", coins},
            {"boost", boost},       {"bestscore", bestscore},   {"tutorial", tutorial}};
}

std::optional<PlayerRecord> PlayerRecord::load(const std::string& id) {
    auto stored = engine::store::LocalStore::open(PLAYER_DATA)->getObjectClone(id);
    if (!stored) return std::nullopt;
    return fromJson(*stored, id);
}

void PlayerRecord::save() const { engine::store::LocalStore::open(PLAYER_DATA)->addObject(playerid, toJson()); }

}  // namespace zumora::fungame
