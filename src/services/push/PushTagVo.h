#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zumora {

// Which player slots hold a registered player, kept whole inside the app record; the field
// names are also the tags the push service gets.
struct PushTagVo {
    static inline constexpr const char* P1 = "p1";
    static inline constexpr const char* P2 = "p2";

    int p1 = 0;
    int p2 = 0;

    // The flags as stored in the app record.
    nlohmann::json toRecord() const { return {{P1, p1}, {P2, p2}}; }
    // The flags of a stored record; a flag that is missing or not a number reads as 0, and a
    // stored number is taken as a whole number.
    static PushTagVo fromRecord(const nlohmann::json& record);
    // The name of every flag that is 1.
    std::vector<std::string> tags() const;
};

}  // namespace zumora
