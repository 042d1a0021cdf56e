#pragma once
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "engine/device/GameBackend.h"

namespace zumora::backend {

// A text field of a backend record; none travels as JSON null.
using Text = std::optional<std::string>;

// One field of a backend record: its name in the backend's stored copy, its key in the
// logging service's wire form (none when it is not sent), and where it lives in the record.
// Exactly one of text and whole is set.
template <typename VO>
struct Field {
    enum class Wire { Plain, Percent };
    const char* name;
    const char* wire;
    Text VO::*text = nullptr;
    int VO::*whole = nullptr;
    // Percent: the text read as a fraction is sent times 100 with 2 decimals (0.75 as "75.00").
    Wire form = Wire::Plain;
};

// The fraction text times 100 with exactly 2 decimals; a text that is no number counts as 0.
inline std::string percentText(const std::string& fraction) {
    char* end = nullptr;
    double value = std::strtod(fraction.c_str(), &end);
    if (end == fraction.c_str()) value = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value * 100);
    return buffer;
}

// The record as the backend stores it: every field under its field name, and the id when set.
template <typename VO>
nlohmann::json toRecord(const VO& vo, std::span<const Field<VO>> fields) {
    nlohmann::json record = nlohmann::json::object();
    if (!vo.id.empty()) record["id"] = vo.id;
    for (const Field<VO>& f : fields) {
        if (f.whole) {
            record[f.name] = vo.*f.whole;
        } else {
            const Text& value = vo.*f.text;
            record[f.name] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        }
    }
    return record;
}

// Takes the fields of a record the backend sent back; a field of another type than expected
// keeps its default, since stored copies are outside data.
template <typename VO>
VO fromRecord(const nlohmann::json& record, std::span<const Field<VO>> fields) {
    VO vo;
    if (!record.is_object()) return vo;
    auto id = record.find("id");
    if (id != record.end() && id->is_string()) vo.id = id->template get<std::string>();
    for (const Field<VO>& f : fields) {
        auto found = record.find(f.name);
        if (found == record.end()) continue;
        if (f.whole) {
            if (found->is_number_integer()) vo.*f.whole = found->template get<int>();
        } else if (found->is_string()) {
            vo.*f.text = found->template get<std::string>();
        } else if (found->is_null()) {
            vo.*f.text = std::nullopt;
        }
    }
    return vo;
}

// The wire form for the logging service: the sent fields under their wire keys, whole
// numbers as decimal text, none as null.
template <typename VO>
nlohmann::json wireForm(const VO& vo, std::span<const Field<VO>> fields) {
    nlohmann::json wire = nlohmann::json::object();
    for (const Field<VO>& f : fields) {
        if (!f.wire) continue;
        if (f.whole) {
            wire[f.wire] = std::to_string(vo.*f.whole);
            continue;
        }
        const Text& value = vo.*f.text;
        if (!value)
            wire[f.wire] = nullptr;
        else
            wire[f.wire] = f.form == Field<VO>::Wire::Percent ? percentText(*value) : *value;
    }
    return wire;
}

// Queues the record's save with the game backend; a record without an id takes the one the
// backend gives it. Records keep the backend's default, owner-only access.
template <typename VO>
void saveQueued(VO& vo, std::span<const Field<VO>> fields) {
    std::string id = engine::device::GameBackend::current().saveQueued(VO::TYPE, toRecord(vo, fields));
    if (vo.id.empty()) vo.id = id;
}

}  // namespace zumora::backend
