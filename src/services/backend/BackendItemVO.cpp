/*
 * Lists the fields of one answered question in a single table, from which getObject builds the
 * logging form. Each row pairs a field's own name with its wire name and points at the member that
 * holds the value.
 */
#include "services/backend/BackendItemVO.h"

#include <array>

namespace zumora {

namespace {

using F = backend::Field<BackendItemVO>;
using V = BackendItemVO;

// The third slot points at a Text member and the fourth at an int, so item_pos leaves the third
// null. The array size must match the rows: too small fails to compile, too large adds blank rows.
const std::array<F, 21> FIELDS{{
    {"pfid", "pfid", &V::pfid},
    {"lid", "lid", &V::lid},
    {"playerid", "playerid", &V::playerid},
    {"sessionid", "sessionid", &V::sessionid},
    {"deviceid", "deviceid", &V::deviceid},
    {"iid", "iid", &V::iid},
    {"grade", "grade", &V::grade},
    {"macro_no", "macroNo", &V::macro_no},
    {"position", nullptr, &V::position},
    {"micro_no", "microNo", &V::micro_no},
    {"timestamp", "tstamp", &V::timestamp},
    {"correct", "correct", &V::correct},
    {"coins", "coins", &V::coins},
    {"noofattempts", "item_attempt_number", &V::noofattempts},
    {"reactiontime", "reaction_time", &V::reactiontime},
    {"game_ver", "game_ver", &V::game_ver},
    {"game_name", "game_name", &V::game_name},
    {"toid", "toid", &V::toid},
    {"item_pos", "item_pos", nullptr, &V::item_pos},
    {"level_attempt_number", "level_attempt_number", &V::level_attempt_number},
    {"level_nitems", "level_nitems", &V::level_nitems},
}};

}  // namespace

nlohmann::json BackendItemVO::getObject() const { return backend::wireForm<V>(*this, FIELDS); }

}  // namespace zumora
