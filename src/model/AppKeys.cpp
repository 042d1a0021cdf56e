#include "model/AppKeys.h"

#include <array>

#include "model/AppConstants.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "model/SessionConstants.h"

namespace zumora {

namespace {

// What a row does with a group of key fields.
enum class Keys {
    Own,     // the edition's own values, from its settings
    Empty,   // set to the empty text
    NotSet,  // left as they are (placeholders)
};

struct Edition {
    std::string_view name;
    int grade;  // the grade the edition plays; the test edition sets only the grade folder
    Keys analytics;
    Keys attribution;
    Keys backend;
    Keys push;
};

// A PRO edition's push pair is its graded edition's pair: its settings file carries the
// same two values.
constexpr std::array<Edition, 13> kEditions{{
    {AppKeys::ZUMORA_GRADE1, 1, Keys::Own, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_GRADE2, 2, Keys::Own, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_GRADE3, 3, Keys::Own, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_GRADE4, 4, Keys::Own, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_GRADE5, 5, Keys::Own, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_UNIVERSAL_FREE, 1, Keys::Empty, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_UNIVERSAL, 1, Keys::Empty, Keys::Own, Keys::Own, Keys::Own},
    {AppKeys::ZUMORA_GRADE1_PRO, 1, Keys::Empty, Keys::NotSet, Keys::Empty, Keys::Own},
    {AppKeys::ZUMORA_GRADE2_PRO, 2, Keys::Empty, Keys::NotSet, Keys::Empty, Keys::Own},
    {AppKeys::ZUMORA_GRADE3_PRO, 3, Keys::Empty, Keys::NotSet, Keys::Empty, Keys::Own},
    {AppKeys::ZUMORA_GRADE4_PRO, 4, Keys::Empty, Keys::NotSet, Keys::Empty, Keys::Own},
    {AppKeys::ZUMORA_GRADE5_PRO, 5, Keys::Empty, Keys::NotSet, Keys::Empty, Keys::Own},
    {AppKeys::ZUMORA_TEST, 1, Keys::NotSet, Keys::NotSet, Keys::Own, Keys::Empty},
}};

// Sets the field from the edition's setting. A missing or empty setting leaves the field as
// it was (its placeholder) and adds its name to missing; the trace names settings, never values.
void fromSettings(std::string& field, std::string_view name, std::string& missing) {
    std::string value = engine::core::Settings::get(std::string(name));
    if (!value.empty()) {
        field = std::move(value);
        return;
    }
    missing += (missing.empty() ? "" : ", ") + std::string(name);
}

void apply(Keys rule, std::initializer_list<std::pair<std::string*, std::string_view>> fields, std::string& missing) {
    for (auto [field, name] : fields) {
        if (rule == Keys::Own) fromSettings(*field, name, missing);
        else if (rule == Keys::Empty) field->clear();
    }
}

}  // namespace

void AppKeys::init() {
    engine::core::Settings::loadEdition(AppConstants::CURRENT_APP);
    init(AppConstants::CURRENT_APP);
}

void AppKeys::init(std::string_view edition) {
    const std::string base = engine::core::Settings::serviceAddress(std::string(SUBSCRIBE_BASE_SETTING));
    if (!base.empty()) {
        SUBSCRIBE_URL = base + "/subscribe/insert";
        FEEDBACK_URL = base + "/feedback/insert";
    }
    const Edition* row = nullptr;
    for (const auto& e : kEditions)
        if (e.name == edition) row = &e;
    if (!row) {
        engine::core::Trace::log("keys", "edition " + std::string(edition) + " has no row; nothing set");
        return;
    }
    if (row->name == ZUMORA_TEST) {
        // The test edition plays grade 1 but reports grade 5's product with grade 1's lists.
        AppConstants::curGrade = std::string(AppConstants::gradeIds(1)->curGrade);
        SessionConstants::PFID = std::string(AppConstants::gradeIds(5)->productId);
        SessionConstants::PRODUCT_PFID = SessionConstants::PFID;
        SessionConstants::setContentId(SessionConstants::SEQUENCE, AppConstants::gradeIds(1)->sequenceId);
        SessionConstants::setContentId(SessionConstants::BINS, AppConstants::gradeIds(1)->binsId);
    } else {
        AppConstants::setGradeData(row->grade);
    }
    VERSION = "1.0";
    // One line for every setting left unconfigured, so a desktop run without service keys
    // says it once.
    std::string missing;
    apply(row->analytics, {{&SESSION_ANALYTICS_KEY, "session_analytics_key"}}, missing);
    apply(row->attribution, {{&ATTRIBUTION_APP_ID, "attribution_app_id"},
                             {&ATTRIBUTION_DEV_KEY, "attribution_dev_key"}}, missing);
    apply(row->backend, {{&BACKEND_GAME_ID, "backend_game_id"}, {&BACKEND_GAME_KEY, "backend_game_key"}}, missing);
    apply(row->push, {{&PUSH_APP_KEY, "push_app_key"}, {&PUSH_APP_SECRET, "push_app_secret"}}, missing);
    if (!missing.empty()) engine::core::Trace::log("keys", "settings not configured (placeholders kept): " + missing);
}

void AppKeys::resetRun() {
    VERSION = "1.0";
    SUBSCRIBE_URL.clear();
    FEEDBACK_URL.clear();
    SESSION_ANALYTICS_KEY.clear();
    for (std::string* key : {&ATTRIBUTION_DEV_KEY, &ATTRIBUTION_APP_ID, &BACKEND_GAME_ID, &BACKEND_GAME_KEY,
                             &PUSH_APP_KEY, &PUSH_APP_SECRET})
        *key = PLACEHOLDER;
}

}  // namespace zumora
