#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/BackendFields.h"

namespace zumora {

// A player's record on the game backend (its id is the player's SID), posted to the logging
// service after each save.
struct BackendPlayerVO {
    using Text = backend::Text;
    // The backend's record type.
    static inline constexpr const char* TYPE = "BackendPlayerVO";

    std::string id;
    Text pfid, pnid, playerid, player, gender, signupgrade, curgrade;
    Text times_opened{"0"};
    Text last_logged_time, user_creation_timestamp, first_launch_timestamp, sessionid, deviceid;
    Text total_time{"0"};
    Text longest_session_time{"0"};
    Text device{""};
    int total_levels_played = 0;
    int total_levels_attempted = 0;
    Text percent_correct{"0"};
    Text total_question{"0"};
    Text total_correct{"0"};
    Text game_ver, game_name;
    int logNum = 0;
    Text age{""}, best_score{""}, zephlo_coins_used{""}, zephlo_time_played{""}, first_zephlo_timestamp{""},
        current_coins{""}, OS{""};

    // The logging service's wire form.
    nlohmann::json getObject() const;
    // The record as the backend stores it.
    nlohmann::json toRecord() const;
    // A record the backend sent back.
    static BackendPlayerVO fromRecord(const nlohmann::json& record);
    // Queues the save with the game backend.
    void saveQueued();
};

}  // namespace zumora
