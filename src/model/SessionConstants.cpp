/*
 * Holds the current player's data and a small table of content ids in static members, filled from
 * the stored player record and emptied by resetRun. The table is a list searched from the front,
 * which keeps the order in which keys were first set.
 */
#include "model/SessionConstants.h"

#include "maths/NumberText.h"
#include "model/LocalStorage.h"

namespace zumora {
using json = nlohmann::json;

void SessionConstants::setContentId(std::string_view key, std::string_view id) {
    for (auto& [k, v] : PFIDHash) {
        if (k == key) {
            v = std::string(id);
            return;
        }
    }
    PFIDHash.emplace_back(std::string(key), std::string(id));
}

std::string SessionConstants::contentId(std::string_view key) {
    for (const auto& [k, v] : PFIDHash)
        if (k == key) return v;
    return {};
}

namespace {
// A record field as the text a loosely typed record gives: numbers in their shortest form,
// "" for an absent field.
std::string fieldText(const json& record, const char* field) {
    // The record must be an object here, which updateStudentData checks first.
    auto it = record.find(field);
    if (it == record.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return NumberText::shortest(it->get<double>());
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    // Lists and objects come back as their JSON text.
    return it->dump();
}
}  // namespace

void SessionConstants::updateStudentData(std::string_view playerKey) {
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey);
    // Leaves before the first assignment, so the values of the previous player stay together
    // instead of being half replaced.
    if (!record || !record->is_object()) return;
    SID = fieldText(*record, "SID");
    STUDENT_NAME = fieldText(*record, "name");
    GENDER = fieldText(*record, "gender");
    // Going through text lets a score stored as 12 and one stored as "12" read alike.
    bestScore = NumberText::parse(fieldText(*record, "bestscore"));
    STUDENT_AVATAR = fieldText(*record, "avatar");  // not a record field: becomes empty
    STUDENT_UID = fieldText(*record, "uid");
}

void SessionConstants::resetRun() {
    SID.clear();
    GRADE.clear();
    PFID.clear();
    PRODUCT_PFID.clear();
    PFIDHash.clear();
    SESSION_ID.clear();
    STUDENT_NAME.clear();
    // These two go back to the initial values in the header, not to empty, so both places must
    // change together.
    STUDENT_UID = "User1";
    STUDENT_AVATAR = "Avatar1";
    GENDER.clear();
    bestScore = 0;
}

}  // namespace zumora
