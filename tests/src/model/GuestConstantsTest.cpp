/*
 * Feeds the record a host hands over into the app's static constants and checks how each value is
 * taken in: numbers and flags copied, the aspect put in upper case, level text parsed into a
 * document, the level list turned into records. Bad input must leave an empty document or list,
 * with a log line for broken level text, so later code can read the constants without first asking
 * whether the host sent them. The last test covers looking up a level in that list by the host's
 * number.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "root/FWHandler.h"
#include "engine/core/Trace.h"
#include "model/platform/PlatformMicroVO.h"

using zumora::AppConstants;
using zumora::FWHandler;
using zumora::GameConstants;
using zumora::PlatformMicroVO;

namespace {

// A host's record with these values and no displays.
GameConstants hostValues(nlohmann::json values) {
    GameConstants record;
    record.values = std::move(values);
    return record;
}

class GuestConstants : public ::testing::Test {};

// The field names do not all match: xOffset lands in BROWAER_XOFFSET, and ASPECT_RATIO "16x9"
// becomes "16X9", so code comparing aspects has to use the capital X.
TEST_F(GuestConstants, CopiesTheHostsValues) {
    GameConstants record;
    record.values = {{"DEVICE_WIDTH", 1136},   {"DEVICE_HEIGHT", 640}, {"SCREEN_WIDTH", 1920},
                     {"SCREEN_HEIGHT", 1080},  {"ASPECT_RATIO", "16x9"}, {"PLATFORM_MODE", "CONTENT"},
                     {"MUSIC_FLAG", false},    {"SOUND_FLAG", true},   {"ROOT_PATH", "/opt/host/"},
                     {"xOffset", 12},          {"LEVEL_XML", "<level><totalTrials>3</totalTrials></level>"}};
    FWHandler::setConstants(record);
    EXPECT_EQ(AppConstants::aspectRatio, "16X9");
    EXPECT_EQ(AppConstants::DEVICE_WIDTH, 1136);
    EXPECT_EQ(AppConstants::SCREEN_HEIGHT, 1080);
    EXPECT_FALSE(AppConstants::musicFlag);
    EXPECT_EQ(AppConstants::PLATFORM_MODE, "CONTENT");
    EXPECT_EQ(AppConstants::ROOT_PATH, "/opt/host/");
    EXPECT_EQ(AppConstants::BROWAER_XOFFSET, 12);
    // Fatal, because the document is held through a pointer that the next line follows.
    ASSERT_TRUE(AppConstants::LEVEL_XML);
    EXPECT_STREQ(AppConstants::LEVEL_XML->child("level").child_value("totalTrials"), "3");
}

// The document pointer is set in all three cases and the document is empty, so readers can follow
// it without a null check. A host that sends no level is normal and not logged, while broken
// markup or a number in place of text is.
TEST_F(GuestConstants, MissingOrBrokenLevelTextGivesAnEmptyDocument) {
    struct Case {
        nlohmann::json values;
        bool logged;
    } cases[] = {
        {{{"PLATFORM_MODE", "PARENT"}}, false},
        {{{"PLATFORM_MODE", "PARENT"}, {"LEVEL_XML", "<level><unclosed></level>"}}, true},
        {{{"PLATFORM_MODE", "PARENT"}, {"LEVEL_XML", 42}}, true},
    };
    for (const Case& c : cases) {
        // A capture per case, so that a message logged for one case cannot satisfy the next.
        engine::core::TraceCapture trace;
        FWHandler::setConstants(hostValues(c.values));
        ASSERT_TRUE(AppConstants::LEVEL_XML);
        EXPECT_FALSE(AppConstants::LEVEL_XML->first_child()) << c.values.dump();
        EXPECT_EQ(trace.contains("LEVEL_XML"), c.logged) << c.values.dump();
    }
}

// The host's text skipped the size cap and the level-root check that level files get.
TEST_F(GuestConstants, HostLevelTextIsReadByTheRulesOfALevelFile) {
    // The padding alone fills the size cap, so the surrounding tags push the text over it. The
    // other text is well formed and small but has the wrong root, so the two fail for different
    // reasons.
    const std::string oversized = "<level><pad>" + std::string(zumora::LevelProxy::MAX_LEVEL_BYTES, 'x') + "</pad></level>";
    for (const std::string& text : {std::string("<progress><totalTrials>3</totalTrials></progress>"), oversized}) {
        engine::core::TraceCapture trace;
        GameConstants record;
        record.values = {{"PLATFORM_MODE", "CONTENT"}, {"LEVEL_XML", text}};
        FWHandler::setConstants(record);
        ASSERT_TRUE(AppConstants::LEVEL_XML);
        // The message prints just the first 40 characters, since one of the texts is as long as
        // the size cap.
        EXPECT_FALSE(AppConstants::LEVEL_XML->first_child()) << text.substr(0, 40);
        EXPECT_TRUE(trace.contains("LEVEL_XML is not a level file")) << text.substr(0, 40);
    }
}

// The level text declares an entity that points to a file. pugixml does not expand entities
// declared in a DOCTYPE, so the reference is not replaced by the file's content; "root:" is what a
// Unix password file would bring in.
TEST_F(GuestConstants, LevelDocumentLoadsNoExternalEntity) {
    GameConstants record;
    record.values = {{"PLATFORM_MODE", "CONTENT"},
                     {"LEVEL_XML", "<!DOCTYPE l [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><level>&x;</level>"}};
    FWHandler::setConstants(record);
    ASSERT_TRUE(AppConstants::LEVEL_XML);
    std::string text = AppConstants::LEVEL_XML->child("level").child_value();
    EXPECT_EQ(text.find("root:"), std::string::npos);
}

// An entry without currentStars reads as NaN, which keeps "not given" apart from zero stars.
TEST_F(GuestConstants, LevelListIsTakenOnlyWhenItIsAListOfEntries) {
    GameConstants record;
    record.values = {{"PLATFORM_MODE", "MICRO"},
                     {"MICRO_DATA",
                      {{{"microno", "1"}, {"xmlPath", "a.xml"}, {"status", "unlocked"}, {"currentStars", 2}},
                       {{"microno", "2"}, {"xmlPath", "b.xml"}, {"status", "locked"}}}}};
    FWHandler::setConstants(record);
    ASSERT_EQ(AppConstants::MICRO_DATA.size(), 2u);
    EXPECT_EQ(AppConstants::MICRO_DATA[0].xmlPath, "a.xml");
    EXPECT_EQ(AppConstants::MICRO_DATA[0].currentStars, 2);
    EXPECT_TRUE(std::isnan(AppConstants::MICRO_DATA[1].currentStars));

    // Plain text, a list of numbers and null are each refused as a whole. The good list was stored
    // just before, so an empty result also shows that old entries are dropped and not kept.
    for (nlohmann::json bad : {nlohmann::json("text"), nlohmann::json::array({1, 2}), nlohmann::json(nullptr)}) {
        FWHandler::setConstants(hostValues({{"PLATFORM_MODE", "MICRO"}, {"MICRO_DATA", bad}}));
        EXPECT_TRUE(AppConstants::MICRO_DATA.empty()) << bad.dump();
    }
}

// Both values are logged as unknown, and the mode then does not count as hosted.
TEST_F(GuestConstants, UnknownModeAndAspectAreLoggedAndNotHosted) {
    engine::core::TraceCapture trace;
    FWHandler::setConstants(hostValues({{"PLATFORM_MODE", "MACRO"}, {"ASPECT_RATIO", "21x9"}}));
    EXPECT_TRUE(trace.contains("unknown hosted mode"));
    EXPECT_TRUE(trace.contains("unknown aspect class"));
    EXPECT_FALSE(AppConstants::isHosted());
}

// The host's level number indexes its own list; a bad one once read past the list's end.
TEST(HostLevelNumber, RegressionOutOfRangeOrNotANumberIsSkipped) {
    // Level numbers count from 1 while the list counts from 0, so "3" must find index 2, marked
    // here by its path, and "1" the first entry.
    std::vector<PlatformMicroVO> list(3);
    list[2].xmlPath = "third.xml";
    ASSERT_NE(PlatformMicroVO::byLevelNumber(list, "3"), nullptr);
    EXPECT_EQ(PlatformMicroVO::byLevelNumber(list, "3")->xmlPath, "third.xml");
    // Compares addresses: the result points into the caller's list and is not a copy, so it is
    // valid only as long as that list is neither destroyed nor reallocated.
    EXPECT_EQ(PlatformMicroVO::byLevelNumber(list, "1"), &list[0]);
    // 0 and 4 lie just outside a list of three. "2.5" and "1e3" begin with a digit and would pass
    // a parser that stops at the first odd character, and the twenty nines exceed a 64-bit
    // integer. Each gives null and a log line.
    for (const char* bad : {"0", "4", "-1", "", "two", "2.5", "1e3", "99999999999999999999"}) {
        engine::core::TraceCapture trace;
        EXPECT_EQ(PlatformMicroVO::byLevelNumber(list, bad), nullptr) << bad;
        EXPECT_TRUE(trace.contains("not in the host's list")) << bad;
    }
}

}  // namespace
