/*
 * Checks how stored play records become the figures of a report card. A test stores a JSON array
 * for player 1 in grade 1, reads it back with playRecords and folds it into one entry per level
 * with populateDataArray. That aggregate then goes to chartColumns, totals or domainBars together
 * with the loaded ProgressProxy, which supplies the levels the grade lists. The totals also take
 * the raw records, because some figures count single plays. The ReportFigures tests use no fixture
 * and pass values straight to the helpers.
 */
#include <gtest/gtest.h>

#include "model/ReportData.h"
#include "ProgressFixture.h"

using zumora::ReportData;
using progress_test::ADD;
using progress_test::SUB;
using json = nlohmann::json;

namespace {

// The counts and seconds are json values, not numbers, so that a test can put text, null or an
// object in their place.
json play(const std::string& macro, const std::string& micro, json correct, json questions, json seconds,
          const std::string& date, double score, json stars = 1) {
    return {{"macro", macro}, {"micro", micro},     {"correct", correct}, {"incorrect", 0},
            {"questions", questions}, {"totaltime", seconds}, {"date", date},
            {"coins", 10}, {"score", score}, {"stars", stars}};
}

// Five plays of player 1 in grade 1, oldest first: a level played twice, a level that asked no
// question, and a level the grade no longer lists.
json storedPlays() {
    // The totals below rest on these sums: 8 + 10 + 3 + 0 + 5 = 26 right, 10 + 10 + 10 + 0 + 5 =
    // 35 questions and 30 + 25 + 20 + 0 + 25 = 100 seconds.
    return json::array({play(ADD, "Addition Sentences", 8, 10, 30, "3-7-2026", 0.6),
                        play(ADD, "Addition Sentences", 10, 10, 25, "4-7-2026", 0.84, 2),
                        play(SUB, "Take Away", 3, 10, 20, "4-7-2026", 0.33),
                        play(ADD, "Adding Zero", 0, 0, 0, "4-7-2026", 0),
                        play("Old Domain", "Gone", 5, 5, 25, "5-7-2026", 1, 3)});
}

class ReportDataTest : public progress_test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The grade is stored as text; playerGrade is expected to return it as the number 1.
        addPlayerRecord("User1", {{"grade", "1"}});
    }
    // Writes under the key that playRecords(1, 1) looks up, so another player or grade finds
    // nothing.
    void store(const json& plays) {
        zumora::LocalStorage::addObject(zumora::LocalStorage::REPORT_DATA, ReportData::storeKey(1, 1), plays);
    }
};

}  // namespace

// Five plays give four entries, because the two plays of Addition Sentences share one
// "macro:micro" key. The level the grade no longer lists keeps its entry here, as
// populateDataArray takes no proxy to check against.
TEST_F(ReportDataTest, EachLevelSumsItsPlaysAndKeepsItsLatestDateAndScore) {
    store(storedPlays());
    EXPECT_EQ(ReportData::playerGrade(1), 1);
    auto records = ReportData::playRecords(1, 1);
    ASSERT_TRUE(records);
    auto aggregate = ReportData::populateDataArray(records);
    ASSERT_EQ(aggregate.size(), 4u);
    const auto& twice = aggregate.at(ADD + ":Addition Sentences");
    EXPECT_EQ(twice.correct, 18);
    EXPECT_EQ(twice.questions, 20);
    EXPECT_EQ(twice.totaltime, 55);
    EXPECT_EQ(twice.date, "4-7-2026");
    EXPECT_EQ(twice.score, 0.84) << "the latest play's score, not a sum";
    EXPECT_EQ(ReportData::rightFraction(twice), 0.9);
    EXPECT_EQ(ReportData::rightFraction(aggregate.at(ADD + ":Adding Zero")), 0) << "no question, no NaN";

    // Records of another player or grade are not these.
    EXPECT_FALSE(ReportData::playRecords(2, 1));
    EXPECT_FALSE(ReportData::playRecords(1, 2));
}

// Here the proxy drops the unlisted level, so four entries become three columns, sorted by right
// fraction: 0, then 3 / 10, then 18 / 20.
TEST_F(ReportDataTest, TheChartListsEachPlayedLevelOnceWeakestFirst) {
    store(storedPlays());
    auto proxy = playerLoaded();
    auto records = ReportData::playRecords(1, 1);
    auto columns = ReportData::chartColumns(ReportData::populateDataArray(records), *proxy);
    std::vector<std::string> order;
    for (const auto& c : columns) order.push_back(c.level + " " + ReportData::numberText(c.rightFraction) + " " +
                                                  ReportData::numberText(c.score));
    // The level the grade does not list has no column; the twice-played level has one.
    EXPECT_EQ(order, (std::vector<std::string>{"Adding Zero 0 0", "Take Away 0.3 0.33", "Addition Sentences 0.9 0.84"}));
}

// Every score is 0, so only the right fraction can sort these. The three ties must come out in
// file order, which differs both from the stored order and from the alphabet, where Count Back
// would precede Take Away.
TEST_F(ReportDataTest, EqualLevelsKeepTheirFileOrderInTheChart) {
    // Three levels at 0 right (one of them asked nothing) and one at a half, stored out of order.
    store(json::array({play(SUB, "Count Back", 0, 10, 5, "1-1-2026", 0), play(ADD, "Doubles", 5, 10, 5, "1-1-2026", 0),
                       play(ADD, "Adding Zero", 0, 0, 5, "1-1-2026", 0), play(SUB, "Take Away", 0, 10, 5, "1-1-2026", 0)}));
    auto proxy = playerLoaded();
    auto columns = ReportData::chartColumns(ReportData::populateDataArray(ReportData::playRecords(1, 1)), *proxy);
    std::vector<std::string> order;
    for (const auto& c : columns) order.push_back(c.level);
    EXPECT_EQ(order, (std::vector<std::string>{"Adding Zero", "Take Away", "Count Back", "Doubles"}));
}

// The unlisted level is treated in two ways: its 5 right of 5 count in the totals, but its score
// of 1 stays out of the completion figure.
TEST_F(ReportDataTest, TotalsCountEveryPlayButCompleteCountsEachLevelOnce) {
    store(storedPlays());
    auto proxy = playerLoaded();
    auto records = ReportData::playRecords(1, 1);
    auto t = ReportData::totals(records, ReportData::populateDataArray(records), *proxy);
    // (0.84 + 0.33 + 0) x 100 over the 6 playable levels = 19.5.
    EXPECT_EQ(ReportData::numberText(t.complete), "19.5");
    EXPECT_EQ(t.correct, 74) << "26 right of 35, every play counted";
    EXPECT_EQ(ReportData::numberText(t.minutes), "1.67") << "100 s";
    EXPECT_EQ(t.questions, 35);

    // Adding Zero asked no question, so it does not pull the domain's 18 / 20 down. The score does
    // spread over unplayed levels: 0.84 / 3 = 0.28.
    auto bars = ReportData::domainBars(ADD, ReportData::populateDataArray(records), *proxy);
    EXPECT_EQ(bars.rightFraction, 0.9);
    EXPECT_DOUBLE_EQ(bars.score, 0.28) << "84 over its three playable levels, played or not";
    // No play belongs to this domain. Both values must be real zeros, since a NaN from 0 / 0 would
    // fail the comparison.
    auto shapes = ReportData::domainBars(progress_test::SHAPES, ReportData::populateDataArray(records), *proxy);
    EXPECT_EQ(shapes.rightFraction, 0);
    EXPECT_EQ(shapes.score, 0);
}

TEST_F(ReportDataTest, NothingPlayedGivesZerosAndAGradeWithoutLevelsIsZeroComplete) {
    auto proxy = playerLoaded();
    auto none = ReportData::playRecords(1, 1);
    EXPECT_FALSE(none);
    auto t = ReportData::totals(none, {}, *proxy);
    EXPECT_EQ(ReportData::numberText(t.complete) + " " + ReportData::numberText(t.correct) + " " +
                  ReportData::numberText(t.minutes) + " " + ReportData::numberText(t.questions),
              "0 0 0 0");
    EXPECT_TRUE(ReportData::chartColumns({}, *proxy).empty());

    // A model holding no domain at all lists no level: 0 complete, not a division by 0.
    zumora::ProgressProxy empty;
    // Stored only now, because the checks above need the record to be absent.
    store(storedPlays());
    auto records = ReportData::playRecords(1, 1);
    EXPECT_EQ(ReportData::totals(records, ReportData::populateDataArray(records), empty).complete, 0);
}

TEST_F(ReportDataTest, DamagedRecordsCountAsZeroAndNeverStopTheCard) {
    // Numbers held as text still count, so "7" and "10" are read. The word, the null, the object
    // and the product that overflows to infinity each add 0, which leaves 7 right of 10 and no
    // seconds.
    json plays = json::array({play(ADD, "Doubles", "7", "10", "oops", "1-1-2026", 0.5),
                              play(ADD, "Doubles", nullptr, json::object(), 1e308 * 10, "1-1-2026", 0.5),
                              "not a record",
                              {{"macro", ADD}}});
    store(plays);
    auto proxy = playerLoaded();
    auto records = ReportData::playRecords(1, 1);
    auto aggregate = ReportData::populateDataArray(records);
    const auto& doubles = aggregate.at(ADD + ":Doubles");
    EXPECT_EQ(doubles.correct, 7);
    EXPECT_EQ(doubles.questions, 10);
    EXPECT_EQ(doubles.totaltime, 0);
    auto t = ReportData::totals(records, aggregate, *proxy);
    EXPECT_EQ(t.correct, 70);
    // The record holding only a macro is still an object and counts as a play, which makes three.
    EXPECT_EQ(ReportData::latestPlays(records).size(), 3u) << "the text is no play";
}

// Whole values print without decimals, and 100 seconds give 100 / 60 = 1.67 minutes. Percentages
// round to the nearest whole, so 45.5 becomes 46, and NaN becomes 0.
TEST(ReportFigures, TextsOfTheCard) {
    struct Case {
        double value;
        const char* text;
    } numbers[] = {{12.0, "12"}, {12.5, "12.5"}, {0, "0"}, {ReportData::minutes(90), "1.5"},
                   {ReportData::minutes(100), "1.67"}, {ReportData::minutes(0), "0"},
                   {ReportData::wholePercent(0.455), "46"}, {ReportData::wholePercent(2.0 / 3), "67"},
                   {ReportData::wholePercent(std::nan("")), "0"}};
    for (const Case& c : numbers) EXPECT_EQ(ReportData::numberText(c.value), c.text) << c.value;

    // Slots 0 and 13 hold the fallback text, so the loop also tests the values just outside 1 to
    // 12.
    const char* months[] = {"Mon", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Mon"};
    for (int m = 0; m <= 13; ++m) EXPECT_EQ(ReportData::getMonth(std::to_string(m)), months[m]) << m;
    EXPECT_EQ(ReportData::getMonth(""), "Mon");
    EXPECT_EQ(ReportData::getMonth("x"), "Mon");
    EXPECT_EQ(ReportData::storeKey(2, 4), "User2Grade4");
}

// Plays are stored oldest first, so of twelve the list runs from L12 back to L3, and L1 and L2
// fall out. Fewer than ten are all returned, and an unset optional gives an empty list.
TEST(ReportFigures, TheLogTakesTheTenNewestPlaysNewestFirst) {
    json plays = json::array();
    for (int i = 1; i <= 12; ++i) plays.push_back({{"micro", "L" + std::to_string(i)}});
    auto latest = ReportData::latestPlays(plays);
    ASSERT_EQ(latest.size(), 10u);
    EXPECT_EQ(latest.front()["micro"], "L12");
    EXPECT_EQ(latest.back()["micro"], "L3");
    EXPECT_EQ(ReportData::latestPlays(json::array({{{"micro", "only"}}})).size(), 1u);
    EXPECT_TRUE(ReportData::latestPlays(std::nullopt).empty());
}
