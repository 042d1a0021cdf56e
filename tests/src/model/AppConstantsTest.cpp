/*
 * Holds static app settings to their rules: a grade number from 1 to 5 selects a folder and a set
 * of ids, a reset brings back the run's edition, and device and platform strings are told apart by
 * their text. setGradeData writes to both AppConstants and SessionConstants, so the grade tests
 * read both after one call. The fields are static and outlive a test, which is why several tests
 * end by clearing the one they set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/AppConstants.h"
#include "support/CaseName.h"
#include "model/SessionConstants.h"

using zumora::AppConstants;
using zumora::SessionConstants;

namespace {

struct GradeCase {
    int grade;
    const char* folder;
    const char* productId;
    const char* sequenceId;
    const char* binsId;
};

class SetGradeDataTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(SetGradeDataTest, SetsTheGradeFolderAndIds) {
    const GradeCase& c = GetParam();
    AppConstants::setGradeData(c.grade);
    EXPECT_EQ(AppConstants::curGrade, c.folder);
    ASSERT_NE(AppConstants::gradeIds(c.grade), nullptr);
    EXPECT_EQ(AppConstants::gradeIds(c.grade)->productId, c.productId);
    EXPECT_EQ(SessionConstants::GRADE, std::to_string(c.grade));
    EXPECT_EQ(SessionConstants::PFID, c.productId);
    EXPECT_EQ(SessionConstants::contentId(SessionConstants::SEQUENCE), c.sequenceId);
    EXPECT_EQ(SessionConstants::contentId(SessionConstants::BINS), c.binsId);
}

INSTANTIATE_TEST_SUITE_P(EveryGrade, SetGradeDataTest,
                         ::testing::Values(GradeCase{1, "Grade - 1", "14074943803364", "14079329677051", "14085505402472"},
                                           GradeCase{2, "Grade - 2", "14067132666761", "14079942361125", "14086262558548"},
                                           GradeCase{3, "Grade - 3", "14074944074646", "14083024695055", "14086560073906"},
                                           GradeCase{4, "Grade - 4", "14074944363284", "14084429142262", "14086594429425"},
                                           GradeCase{5, "Grade - 5", "14074944885090", "14084450770856", "14086629995677"}),
                         [](const auto& info) { return caseName("Grade", info.param.grade); });

TEST(SetGradeData, NumbersOutsideOneToFiveChangeNothing) {
    // Grade 3 goes in first so that a bad number has something to spoil: clearing the fields, or
    // clamping 6 to 5, would show as a change from these values.
    AppConstants::setGradeData(3);
    for (int bad : {0, 6, -1, 100}) {
        AppConstants::setGradeData(bad);
        EXPECT_EQ(AppConstants::curGrade, "Grade - 3") << bad;
        EXPECT_EQ(SessionConstants::GRADE, "3") << bad;
        EXPECT_EQ(SessionConstants::PFID, "14074944074646") << bad;
        EXPECT_EQ(AppConstants::gradeIds(bad), nullptr);
    }
    AppConstants::curGrade.clear();
}

TEST(SetGradeData, AgainReplacesTheContentIdsInTheirPlaces) {
    AppConstants::setGradeData(1);
    AppConstants::setGradeData(4);
    // Two calls with two ids each must leave 2 entries, not 4: the second call overwrites in place
    // and SEQUENCE stays before BINS. The size is asserted because indexing follows.
    ASSERT_EQ(SessionConstants::PFIDHash.size(), 2u);
    EXPECT_EQ(SessionConstants::PFIDHash[0].first, "SEQUENCE");
    EXPECT_EQ(SessionConstants::PFIDHash[0].second, "14084429142262");
    EXPECT_EQ(SessionConstants::PFIDHash[1].first, "BINS");
    AppConstants::curGrade.clear();
}

// The test build runs in the edition ZUMORA_TEST_EDITION names, else the built one; the run's
// reset brings it back after a test changed it.
TEST(AppConstantsRecord, TheRunsEditionIsTheNamedOrTheBuiltOne) {
    const char* named = std::getenv("ZUMORA_TEST_EDITION");
    // A variable that is set but empty counts as unset, hence the look at its first character
    // after the null check.
    EXPECT_EQ(AppConstants::runEdition(), named && *named ? std::string(named) : std::string(ZUMORA_EDITION));
    AppConstants::CURRENT_APP = "ZUMORA_GRADE2";
    // The flag is set beside an edition that is not the universal one; resetRun has to bring the
    // two back into agreement.
    AppConstants::isUniversal = true;
    AppConstants::resetRun();
    EXPECT_EQ(AppConstants::CURRENT_APP, AppConstants::runEdition());
    EXPECT_EQ(AppConstants::isUniversal, AppConstants::CURRENT_APP == "ZUMORA_UNIVERSAL");
}

TEST(AppConstantsRecord, DeviceMakerTests) {
    struct Case {
        const char* maker;
        bool ios;
        bool android;
    } cases[] = {
        {"iOS 17", true, false},   {"ios", false, false},       {"Android 14", false, true},
        {"ANDROID", false, true},  {"Linux x86_64", false, false}, {"", false, false},
    };
    // Case matters for iOS but not for Android: "ios" is refused while "ANDROID" passes. Text
    // after the name, as in "iOS 17", does no harm.
    for (const Case& c : cases) {
        AppConstants::deviceMaker = c.maker;
        EXPECT_EQ(AppConstants::isIOS(), c.ios) << c.maker;
        EXPECT_EQ(AppConstants::isAndroid(), c.android) << c.maker;
    }
    AppConstants::deviceMaker.clear();
}

TEST(AppConstantsRecord, OnlyTheThreeHostedModesCountAsHosted) {
    struct Case {
        const char* mode;
        bool hosted;
    } cases[] = {{"", false}, {"MICRO", true}, {"PARENT", true}, {"CONTENT", true},
                 {"micro", false}, {"MACRO", false}};
    // The mode has to match exactly, so "micro" in small letters and the near miss "MACRO" are not
    // hosted.
    for (const Case& c : cases) {
        AppConstants::PLATFORM_MODE = c.mode;
        EXPECT_EQ(AppConstants::isHosted(), c.hosted) << c.mode;
    }
    AppConstants::PLATFORM_MODE.clear();
}

}  // namespace
