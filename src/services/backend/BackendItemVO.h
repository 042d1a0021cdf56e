#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/backend/BackendFields.h"

namespace zumora {

// One answered question of a completed level, for the logging service only (never saved to
// the backend; the level's records travel together as one list).
struct BackendItemVO {
    using Text = backend::Text;
    Text pfid;
    Text lid;
    Text playerid;
    Text sessionid;
    Text deviceid;
    Text iid;
    Text grade;
    Text macro_no;
    Text position;
    Text micro_no;
    Text timestamp;
    Text correct;
    Text coins;
    Text noofattempts;
    Text reactiontime;
    Text game_ver;
    Text game_name;
    Text toid{""};
    int item_pos = 0;
    Text level_attempt_number;
    Text level_nitems{""};

    // The logging service's wire form.
    nlohmann::json getObject() const;
};

}  // namespace zumora
