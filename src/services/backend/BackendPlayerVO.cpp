/*
 * Converts a player's record between the struct, the backend's stored form and the logging form.
 * One field table drives all directions: getObject uses it for logging, toRecord and saveQueued
 * for storing, and fromRecord for reading a stored record back.
 */
#include "services/backend/BackendPlayerVO.h"

#include <array>

namespace zumora {

namespace {

using F = backend::Field<BackendPlayerVO>;
using V = BackendPlayerVO;

// The two names of a row often differ: signupgrade goes out as "grade" and last_logged_time as
// "tstamp", while curgrade, device and age have no wire name. The three counters kept as int use
// the fourth slot. The id has no row, so the table alone does not carry it.
const std::array<F, 31> FIELDS{{
    {"pfid", "pfid", &V::pfid},
    {"pnid", "pnid", &V::pnid},
    {"playerid", "playerid", &V::playerid},
    {"player", "player_type", &V::player},
    {"gender", "player_gender", &V::gender},
    {"signupgrade", "grade", &V::signupgrade},
    {"curgrade", nullptr, &V::curgrade},
    {"times_opened", "total_times_opened", &V::times_opened},
    {"last_logged_time", "tstamp", &V::last_logged_time},
    {"user_creation_timestamp", "user_creation_timestamp", &V::user_creation_timestamp},
    {"first_launch_timestamp", "first_launch_timestamp", &V::first_launch_timestamp},
    {"sessionid", "sessionid", &V::sessionid},
    {"deviceid", "deviceid", &V::deviceid},
    {"total_time", "total_time_spent", &V::total_time},
    {"longest_session_time", "longest_session_time", &V::longest_session_time},
    {"device", nullptr, &V::device},
    {"total_levels_played", "total_levels_completed", nullptr, &V::total_levels_played},
    {"total_levels_attempted", "total_levels_attempted", nullptr, &V::total_levels_attempted},
    {"percent_correct", "total_percent_correct", &V::percent_correct},
    {"total_question", "total_questions_attempted", &V::total_question},
    {"total_correct", "total_questions_correct", &V::total_correct},
    {"game_ver", "game_ver", &V::game_ver},
    {"game_name", "game_name", &V::game_name},
    {"logNum", "log_number", nullptr, &V::logNum},
    {"age", nullptr, &V::age},
    {"best_score", "zephlo_bestscore", &V::best_score},
    {"zephlo_coins_used", "zephlo_coins_used", &V::zephlo_coins_used},
    {"zephlo_time_played", "zephlo_times_played", &V::zephlo_time_played},
    {"first_zephlo_timestamp", "first_zephlo_timestamp", &V::first_zephlo_timestamp},
    {"current_coins", "current_coins", &V::current_coins},
    {"OS", "os", &V::OS},
}};

}  // namespace

nlohmann::json BackendPlayerVO::getObject() const { return backend::wireForm<V>(*this, FIELDS); }

nlohmann::json BackendPlayerVO::toRecord() const { return backend::toRecord<V>(*this, FIELDS); }

// Reads with the same table that toRecord writes with, so changing a row's first name affects both
// directions, and records stored under the old name no longer match it.
BackendPlayerVO BackendPlayerVO::fromRecord(const nlohmann::json& record) {
    return backend::fromRecord<V>(record, FIELDS);
}

void BackendPlayerVO::saveQueued() { backend::saveQueued<V>(*this, FIELDS); }

}  // namespace zumora
