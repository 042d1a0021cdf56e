/*
 * Starts the app once per edition name and checks the grade, ids and service keys that come out.
 * Settings go in first, then init reads them and fills the static fields of three classes, which
 * the tests compare with a table. A key can end in three ways: taken from a setting, blank because
 * the edition has none, or left at the placeholder. Since the fields are static, they have to be
 * reset before each init or one edition would show values left by another.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/AppConstants.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "model/AppKeys.h"
#include "model/SessionConstants.h"

using zumora::AppConstants;
using zumora::AppKeys;
using zumora::SessionConstants;
using engine::core::Settings;

namespace {

// Marks a key that init left alone. The table keeps this apart from an empty string, which means
// that the edition blanked the key.
const std::string P{AppKeys::PLACEHOLDER};

// Every field back to its value before init, and a distinct value for every setting.
class EditionTableTest : public ::testing::Test {
protected:
    // Also before each row of a table: every edition is read from the run's first state.
    void SetUp() override {
        engine::core::RunState::reset();
        // Each value carries its setting's own name, so a key filled from the wrong setting shows
        // up as a mismatch instead of passing by chance.
        for (const char* k : {"session_analytics_key", "attribution_dev_key", "attribution_app_id", "backend_game_id",
                              "backend_game_key", "push_app_key", "push_app_secret"})
            Settings::set(k, std::string("v-") + k);
        Settings::set("services_base_url", "https://services.example");
    }
};

// Expected state for one edition; the strings on the last line follow the order analytics,
// attribution, backend, push, and the rows must keep to it.
struct Row {
    const char* edition;
    const char* curGrade;
    const char* grade;
    const char* pfid;
    const char* sequence;
    const char* bins;
    std::string analytics, attributionId, attributionDev, backendId, backendKey, pushKey, pushSecret;
};

const std::string A = "v-session_analytics_key", AI = "v-attribution_app_id", AD = "v-attribution_dev_key",
                  BI = "v-backend_game_id", BK = "v-backend_game_key", PK = "v-push_app_key",
                  PS = "v-push_app_secret";

}  // namespace

// The rows fall into groups. Plain grade editions take all their keys from settings, the universal
// ones lack the analytics key, and the Pro ones keep placeholders for attribution and have a blank
// backend. The test edition is a mixture: folder and content ids of grade 1, product id of grade 5
// and no grade number.
TEST_F(EditionTableTest, EveryEditionSetsItsGradeIdsAndKeys) {
    const Row rows[] = {
        {"ZUMORA_GRADE1", "Grade - 1", "1", "14074943803364", "14079329677051", "14085505402472", A, AI, AD, BI, BK, PK, PS},
        {"ZUMORA_GRADE3", "Grade - 3", "3", "14074944074646", "14083024695055", "14086560073906", A, AI, AD, BI, BK, PK, PS},
        {"ZUMORA_GRADE5", "Grade - 5", "5", "14074944885090", "14084450770856", "14086629995677", A, AI, AD, BI, BK, PK, PS},
        {"ZUMORA_UNIVERSAL", "Grade - 1", "1", "14074943803364", "14079329677051", "14085505402472", "", AI, AD, BI, BK, PK, PS},
        {"ZUMORA_UNIVERSAL_FREE", "Grade - 1", "1", "14074943803364", "14079329677051", "14085505402472", "", AI, AD, BI, BK, PK, PS},
        {"ZUMORA_GRADE2_PRO", "Grade - 2", "2", "14067132666761", "14079942361125", "14086262558548", "", P, P, "", "", PK, PS},
        {"ZUMORA_GRADE4_PRO", "Grade - 4", "4", "14074944363284", "14084429142262", "14086594429425", "", P, P, "", "", PK, PS},
        {"ZUMORA_TEST", "Grade - 1", "", "14074944885090", "14079329677051", "14085505402472", "", P, P, BI, BK, "", ""},
        {"ZUMORA_NOWHERE", "", "", "", "", "", "", P, P, P, P, P, P},
    };
    for (const auto& r : rows) {
        // The framework runs SetUp once per test, not per row. Without this call the unknown
        // edition in the last row would still show the grade and keys of the row before it,
        // instead of untouched fields.
        SetUp();
        AppKeys::init(r.edition);
        SCOPED_TRACE(r.edition);
        EXPECT_EQ(AppConstants::curGrade, r.curGrade);
        EXPECT_EQ(SessionConstants::GRADE, r.grade);
        EXPECT_EQ(SessionConstants::PFID, r.pfid);
        EXPECT_EQ(SessionConstants::contentId(SessionConstants::SEQUENCE), r.sequence);
        EXPECT_EQ(SessionConstants::contentId(SessionConstants::BINS), r.bins);
        EXPECT_EQ(AppKeys::SESSION_ANALYTICS_KEY, r.analytics);
        EXPECT_EQ(AppKeys::ATTRIBUTION_APP_ID, r.attributionId);
        EXPECT_EQ(AppKeys::ATTRIBUTION_DEV_KEY, r.attributionDev);
        EXPECT_EQ(AppKeys::BACKEND_GAME_ID, r.backendId);
        EXPECT_EQ(AppKeys::BACKEND_GAME_KEY, r.backendKey);
        EXPECT_EQ(AppKeys::PUSH_APP_KEY, r.pushKey);
        EXPECT_EQ(AppKeys::PUSH_APP_SECRET, r.pushSecret);
        // These three hold for each row, even the unknown edition: the version is fixed, and both
        // addresses are the base from settings with a path added.
        EXPECT_EQ(AppKeys::VERSION, "1.0");
        EXPECT_EQ(AppKeys::SUBSCRIBE_URL, "https://services.example/subscribe/insert");
        EXPECT_EQ(AppKeys::FEEDBACK_URL, "https://services.example/feedback/insert");
    }
}

// Editions can switch grade after start. Going from grade 3 to 4 must overwrite the ids in place,
// keeping two entries with SEQUENCE before BINS.
TEST_F(EditionTableTest, AGradeSwitchAfterInitReplacesTheContentIdsInPlace) {
    AppKeys::init("ZUMORA_GRADE3");
    AppConstants::setGradeData(4);
    ASSERT_EQ(SessionConstants::PFIDHash.size(), 2u);
    EXPECT_EQ(SessionConstants::PFIDHash[0], (std::pair<std::string, std::string>{"SEQUENCE", "14084429142262"}));
    EXPECT_EQ(SessionConstants::PFIDHash[1], (std::pair<std::string, std::string>{"BINS", "14086594429425"}));
}

// A configured key reaches its field but must stay out of the log, which names the missing
// settings without showing values. An empty setting counts as missing, so the placeholder stays.
TEST_F(EditionTableTest, KeysNeverReachTheTraceAndMissingOnesKeepTheirPlaceholder) {
    Settings::reset();  // none of the fixture's keys
    // The value starts with a word that occurs nowhere else, so even a shortened print of the key
    // would be found in the trace.
    Settings::set("push_app_key", "PUSHKEY-1234567890abcdef");
    Settings::set("push_app_secret", "");  // configured empty: not a key
    // Created before init, as the log line is written while init runs.
    engine::core::TraceCapture trace;
    AppKeys::init("ZUMORA_GRADE2");
    EXPECT_EQ(AppKeys::PUSH_APP_KEY, "PUSHKEY-1234567890abcdef");
    EXPECT_EQ(AppKeys::PUSH_APP_SECRET, P);
    EXPECT_EQ(AppKeys::BACKEND_GAME_ID, P);
    EXPECT_FALSE(trace.contains("PUSHKEY"));
    // Every unconfigured setting is named in one line.
    const std::string& text = trace.text();
    // The first and last match are at the same position, so the list of missing keys is logged
    // once and not once per key.
    EXPECT_EQ(text.find("keys: "), text.rfind("keys: "));
    EXPECT_TRUE(trace.contains("push_app_secret"));
    EXPECT_TRUE(trace.contains("backend_game_id, backend_game_key"));
    // Names in the list are separated by commas, as the check above shows, so the comma makes this
    // look for a list entry. The key was configured and must not be listed as missing.
    EXPECT_FALSE(trace.contains("push_app_key,"));
}
