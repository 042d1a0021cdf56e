/*
 * Reads the two slot flags from a stored record and lists the tags of those that are set, with
 * unusable values read as 0.
 */
#include "services/push/PushTagVo.h"

#include <cmath>

namespace zumora {

namespace {

int flag(const nlohmann::json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end() || !found->is_number()) return 0;
    // The fraction is cut off, so 1.9 reads as 1; a JSON true is not a number and has already
    // given 0.
    double value = found->get<double>();
    return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

}  // namespace

PushTagVo PushTagVo::fromRecord(const nlohmann::json& record) {
    PushTagVo vo;
    if (!record.is_object()) return vo;
    vo.p1 = flag(record, P1);
    vo.p2 = flag(record, P2);
    return vo;
}

std::vector<std::string> PushTagVo::tags() const {
    std::vector<std::string> list;
    if (p1 == 1) list.emplace_back(P1);
    if (p2 == 1) list.emplace_back(P2);
    return list;
}

}  // namespace zumora
