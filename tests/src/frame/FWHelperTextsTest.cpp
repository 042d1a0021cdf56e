#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "helper/FWHelper.h"

using zumora::FWHelper;

namespace {

// 2026-04-07T09:05:03Z in milliseconds since 1970.
constexpr double APRIL_7 = 1775552703000.0;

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

TEST(FWHelperArrays, InsertRemoveAndRemoveByName) {
    const std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(FWHelper::insertElement(abc, 1, std::string("x")), (std::vector<std::string>{"a", "x", "b", "c"}));
    EXPECT_EQ(FWHelper::insertElement(abc, 3, std::string("x")), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(FWHelper::insertElement(std::vector<std::string>{}, 1, std::string("x")),
              (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(abc, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(FWHelper::removeElement(abc, 0), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(FWHelper::removeElement(abc, 5), abc);

    std::vector<std::shared_ptr<int>> objects{std::make_shared<int>(1), std::make_shared<int>(2)};
    objects.push_back(objects[0]);
    auto a = objects[0];
    auto kept = FWHelper::removeElementByName(objects, a);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(*kept[0], 2);
    EXPECT_EQ(objects[0], nullptr);
    EXPECT_NE(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
}

TEST(FWHelperTexts, IsIntegerLooksOnlyForPointOrSlash) {
    struct Case {
        const char* text;
        bool want;
    } cases[] = {{"12", true}, {"1.5", false}, {"3/4", false}, {"", true}, {"-3", true}};
    for (const Case& c : cases) EXPECT_EQ(FWHelper::isInteger(c.text), c.want) << c.text;
}

}  // namespace
