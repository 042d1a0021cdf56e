#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/BackendFields.h"

namespace zumora {

// One level play, finished or abandoned, as the game backend keeps it and the logging service
// receives it; the level end or the quit fills it in one go.
struct BackendLevelVO {
    using Text = backend::Text;
    // The backend's record type.
    static inline constexpr const char* TYPE = "BackendLevelVO";

    std::string id;
    Text pfid;
    Text pnid;
    Text lid;
    Text playerid;
    Text sessionid;
    Text deviceid;
    Text grade;
    Text macro_no;
    Text micro_no;
    Text attemptnumber{"1"};
    Text timestamp;
    Text tstamp;
    Text coins;
    Text stars;
    Text score;
    Text total_time;
    Text avg_react_time;
    Text percent_correct;
    Text n_items;
    Text game_ver;
    Text game_name;
    Text toid{""};
    Text complete{"0"};
    Text recommendedLevel;

    // The logging service's wire form.
    nlohmann::json getObject() const;
    // The record as the backend stores it.
    nlohmann::json toRecord() const;
    // Queues the save with the game backend; the record takes the id the backend gives it.
    void saveQueued();
};

}  // namespace zumora
