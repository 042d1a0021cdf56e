/*
 * Feeds fixed inputs to the date, list, integer-text and number-line helpers and compares the
 * results with literals worked out by hand. Most cases sit in small tables, and the streamed input
 * names the row that failed. What the helpers read from outside their arguments is pinned first:
 * the current time through a scoped manual clock, the time zone through a guard object, and the
 * screen class through static fields of AppConstants. The number-line tests clear the aspect ratio
 * again at their end, because those statics outlive a single test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "frame/ArrayEdits.h"
#include "frame/Dates.h"
#include "frame/NumberLine.h"

namespace FWHelper = zumora::FWHelper;

namespace {

// 2026-04-07T09:05:03Z in milliseconds since 1970.
constexpr double APRIL_7 = 1775552703000.0;

// The fraction is three digits padded with zeros, so 7 ms gives ".007", and it is dropped when
// zero. The -1 row needs rounding down to the earlier second: one millisecond before 1970 is
// 23:59:59.999 of the day before, not a negative fraction of second 0.
TEST(FWHelperIso, FormatsUtcWithMillisecondsOnlyWhenNotZero) {
    struct Case {
        double epochMs;
        const char* want;
    } cases[] = {
        {APRIL_7, "2026-04-07T09:05:03Z"},
        {APRIL_7 + 7, "2026-04-07T09:05:03.007Z"},
        {APRIL_7 + 120, "2026-04-07T09:05:03.120Z"},
        {0, "1970-01-01T00:00:00Z"},
        {951782400000.0, "2000-02-29T00:00:00Z"},  // leap day
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(FWHelper::isoText(c.epochMs), c.want) << c.epochMs;
    EXPECT_EQ(FWHelper::getISODate(std::nullopt), std::nullopt);
    EXPECT_EQ(FWHelper::getISODate(FWHelper::Date{APRIL_7}), "2026-04-07T09:05:03Z");
}

TEST(FWHelperIso, NowComesFromTheGameClock) {
    engine::core::ScopedClock clock(std::make_shared<engine::core::ManualClock>(APRIL_7));
    EXPECT_EQ(FWHelper::getTimeStamp(), "1775552703000");
    EXPECT_EQ(FWHelper::getISODate(FWHelper::getGMTTimeStamp()), "2026-04-07T09:05:03Z");
}

TEST(FWHelperLocalDate, DayMonthYearWithoutLeadingZeros) {
    // Noon UTC keeps the date the same in every time zone a test machine may use.
    EXPECT_EQ(FWHelper::localDateText(1775563200000.0), "7-4-2026");       // 2026-04-07 12:00Z
    EXPECT_EQ(FWHelper::localDateText(1798200000000.0), "25-12-2026");     // 2026-12-25 12:00Z
}

// Sets the process's time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The text is copied into a string because the pointer from getenv may go stale once
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that local time conversions follow the new zone.
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set is removed rather than set to an empty text, which would be
        // a different state for the C library.
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// POSIX zone texts count hours west of Greenwich as positive, the reverse of the printed offset:
// "<+0530>-5:30" turns 09:05 UTC into 14:35 and prints GMT+0530. In the -1130 row, 12:00 UTC less
// 11:30 gives 00:30 on the same day.
TEST(FWHelperDateText, RegressionDefaultTextCarriesTheSignedFourDigitOffset) {
    struct Case {
        const char* zone;
        double epochMs;
        const char* want;
    } cases[] = {
        {"UTC0", APRIL_7, "Tue Apr 7 09:05:03 GMT+0000 2026"},
        {"<+0530>-5:30", APRIL_7, "Tue Apr 7 14:35:03 GMT+0530 2026"},
        {"<-03>3", APRIL_7, "Tue Apr 7 06:05:03 GMT-0300 2026"},
        {"<-1130>11:30", 1798200000000.0, "Fri Dec 25 00:30:00 GMT-1130 2026"},
        {"UTC0", 0, "Thu Jan 1 00:00:00 GMT+0000 1970"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the earlier zone is back before the next row sets its
        // own.
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(FWHelper::dateText(FWHelper::Date{c.epochMs}), c.want) << c.zone;
    }
}

TEST(FWHelperArrays, InsertRemoveAndRemoveByName) {
    const std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(FWHelper::insertElement(abc, 1, std::string("x")), (std::vector<std::string>{"a", "x", "b", "c"}));
    EXPECT_EQ(FWHelper::insertElement(abc, 3, std::string("x")), (std::vector<std::string>{"a", "b", "c", "x"}));
    // Index 1 lies past the end of an empty list, so the gap at index 0 is filled with an empty
    // element.
    EXPECT_EQ(FWHelper::insertElement(std::vector<std::string>{}, 1, std::string("x")),
              (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(abc, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(FWHelper::removeElement(abc, 0), (std::vector<std::string>{"b", "c"}));
    // An index outside the list removes nothing.
    EXPECT_EQ(FWHelper::removeElement(abc, 5), abc);

    std::vector<std::shared_ptr<int>> objects{std::make_shared<int>(1), std::make_shared<int>(2)};
    objects.push_back(objects[0]);
    auto a = objects[0];
    // Both slots that share the object go, not just the first. The returned list holds only the
    // survivor, while the source list keeps its length of three with its matching slots set to
    // null.
    auto kept = FWHelper::removeElementByName(objects, a);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(*kept[0], 2);
    EXPECT_EQ(objects[0], nullptr);
    EXPECT_NE(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
}

// Nothing checks for digits, so an empty text also counts as an integer.
TEST(FWHelperTexts, IsIntegerLooksOnlyForPointOrSlash) {
    struct Case {
        const char* text;
        bool want;
    } cases[] = {{"12", true}, {"1.5", false}, {"3/4", false}, {"", true}, {"-3", true}};
    for (const Case& c : cases) EXPECT_EQ(FWHelper::isInteger(c.text), c.want) << c.text;
}

}  // namespace

#include "model/AppConstants.h"
#include "engine/core/Trace.h"
#include "maths/questions/QuestionBuilder.h"
#include "support/ScreenClasses.h"

#include <pugixml.hpp>

namespace {

struct PixelCase {
    const char* aspect;
    const char* value;
    double want;
};

// On the 0 to 10 line the ends stand at 50 and 950, which is 90 pixels a unit: "1/2" gives 50 + 45
// = 95. A value beyond the end is not clamped, so "12" gives 50 + 1080 = 1130. The HD class
// doubles the result.
TEST(NumberLinePixel, ValueToItsPlaceInEveryClass) {
    const PixelCase cases[] = {
        {"4X3", "5", 500},   {"16X9", "5", 500}, {"3X2", "5", 500},  {"4X3HD", "5", 1000},
        {"4X3", "1/2", 95}, {"4X3", "0", 50},   {"4X3", "10", 950}, {"4X3", "12", 1130},
    };
    // The empty document yields a null node, so the question carries no item data and the end
    // points come from the lines below.
    pugi::xml_document none;
    zumora::QuestionVO question = zumora::QuestionBuilder::build(none.child("item"));
    question.leftEndPoint = "0";
    question.rightEndPoint = "10";
    for (const PixelCase& c : cases) {
        zumora::AppConstants::aspectRatio = c.aspect;
        zumora::AppConstants::DEVICE_WIDTH = testsupport::aspectClassOf(c.aspect).width;
        zumora::AppConstants::DEVICE_HEIGHT = testsupport::aspectClassOf(c.aspect).height;
        EXPECT_DOUBLE_EQ(FWHelper::getPixelOf(c.value, question), c.want) << c.aspect << " " << c.value;
    }
    zumora::AppConstants::aspectRatio.clear();
}

// Equal ends divided by zero, and a mixed-number text gave not-a-number positions.
TEST(NumberLinePixel, RegressionNoPositionGivesTheLeftEndAndALog) {
    zumora::AppConstants::aspectRatio = "4X3";
    struct Case {
        const char* left;
        const char* right;
        const char* value;
    } cases[] = {{"3", "3", "3"}, {"0", "10", "?2,1,5?"}, {"0", "x", "4"}, {"0", "10", "1/0"}};
    for (const Case& c : cases) {
        pugi::xml_document none;
        zumora::QuestionVO question = zumora::QuestionBuilder::build(none.child("item"));
        question.leftEndPoint = c.left;
        question.rightEndPoint = c.right;
        // A new capture for each row keeps the message of an earlier row from satisfying this
        // row's check.
        engine::core::TraceCapture trace;
        EXPECT_DOUBLE_EQ(FWHelper::getPixelOf(c.value, question), 50) << c.value;
        EXPECT_TRUE(trace.contains("no position")) << c.value;
    }
    zumora::AppConstants::aspectRatio.clear();
}

}  // namespace
