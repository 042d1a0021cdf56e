/*
 * Maps a level play to both of its outside forms through one field table. getObject, toRecord and
 * saveQueued all pass that same table to the shared backend helpers, so a field added as one row
 * reaches all three.
 */
#include "services/backend/BackendLevelVO.h"

#include <array>

namespace zumora {

namespace {

using F = backend::Field<BackendLevelVO>;
using V = BackendLevelVO;

// timestamp and tstamp are two separate members here, each sent under its own name.
// percent_correct fills the fifth slot with the Percent wire kind, which is why the unused int
// slot before it is written out as nullptr.
const std::array<F, 24> FIELDS{{
    {"pfid", "pfid", &V::pfid},
    {"pnid", "pnid", &V::pnid},
    {"lid", "lid", &V::lid},
    {"playerid", "playerid", &V::playerid},
    {"sessionid", "sessionid", &V::sessionid},
    {"deviceid", "deviceid", &V::deviceid},
    {"grade", "grade", &V::grade},
    {"macro_no", "macroNo", &V::macro_no},
    {"micro_no", "microNo", &V::micro_no},
    {"attemptnumber", "attemptnumber", &V::attemptnumber},
    {"timestamp", "timestamp", &V::timestamp},
    {"tstamp", "tstamp", &V::tstamp},
    {"coins", "coins", &V::coins},
    {"stars", "stars", &V::stars},
    {"score", "score", &V::score},
    {"total_time", "total_time", &V::total_time},
    {"avg_react_time", "avg_react_time", &V::avg_react_time},
    {"percent_correct", "percent_correct", &V::percent_correct, nullptr, F::Wire::Percent},
    {"n_items", "n_items", &V::n_items},
    {"game_ver", "game_ver", &V::game_ver},
    {"game_name", "game_name", &V::game_name},
    {"toid", "toid", &V::toid},
    {"complete", "complete", &V::complete},
    {"recommendedLevel", "recommended_level", &V::recommendedLevel},
}};

}  // namespace

nlohmann::json BackendLevelVO::getObject() const { return backend::wireForm<V>(*this, FIELDS); }

nlohmann::json BackendLevelVO::toRecord() const { return backend::toRecord<V>(*this, FIELDS); }

void BackendLevelVO::saveQueued() { backend::saveQueued<V>(*this, FIELDS); }

}  // namespace zumora
