#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zumora {

class ProgressProxy;

// What the report card reads and how it sums it up: the play records that every scored level
// appends for its player and grade (oldest first), the per-level sums built from them, and the
// figures and texts the card's pages show. Stored values are read leniently: a missing or
// unreadable number counts 0, so a damaged record never stops the card.
class ReportData {
public:
    ReportData() = delete;

    // One level's sums over its plays, with the date and score of its latest play.
    struct LevelEntry {
        double correct = 0;
        double incorrect = 0;
        double questions = 0;
        double totaltime = 0;
        std::string date;
        double score = 0;
    };
    // Level key ("domain:level") -> its entry.
    using Aggregate = std::map<std::string, LevelEntry>;

    // A level of the chart, with the figures of its two bars.
    struct Column {
        std::string domain;
        std::string level;
        // The domain's display name, as the map and the Topics page show it.
        std::string domainDisp;
        double rightFraction = 0;
        double score = 0;
    };
    // The four totals under the chart.
    struct Totals {
        double complete = 0;   // per cent, to one decimal
        double correct = 0;    // per cent, whole
        double minutes = 0;    // to the hundredth
        double questions = 0;
    };
    // The two bars of a domain row.
    struct DomainBars {
        double rightFraction = 0;
        double score = 0;
    };

    // "User" + player + "Grade" + grade, the key of the player's records for the grade.
    static std::string storeKey(int player, int grade);
    // The grade in the player's record read as a whole number; 0 without one.
    static int playerGrade(int player);
    // A deep copy of the player's records for the grade; none when there is no list.
    static std::optional<nlohmann::json> playRecords(int player, int grade);

    // The level key of a record: its domain, ":" and its level.
    static std::string levelKey(const nlohmann::json& record);
    // A number field of a record; 0 when missing, unreadable or not finite.
    static double number(const nlohmann::json& record, const char* field);
    // A text field of a record ("" when missing; numbers as their text).
    static std::string text(const nlohmann::json& record, const char* field);

    // The per-level sums, in the order of the records.
    static Aggregate populateDataArray(const std::optional<nlohmann::json>& records);
    // Right answers over questions; 0 when the level asked none.
    static double rightFraction(const LevelEntry& entry);

    // Every played level of every listed domain, in file order, weakest first: ties keep their
    // file order.
    // The display name of a domain of the grade (its `disp`); the name itself when the grade
    // lists no such domain or gives it no display name.
    static std::string domainDisplayName(const ProgressProxy& proxy, const std::string& domain);
    static std::vector<Column> chartColumns(const Aggregate& aggregate, const ProgressProxy& proxy);
    static Totals totals(const std::optional<nlohmann::json>& records, const Aggregate& aggregate,
                         const ProgressProxy& proxy);
    static DomainBars domainBars(const std::string& domain, const Aggregate& aggregate, const ProgressProxy& proxy);

    // A fraction as a whole per cent: 0.456 -> 46.
    static double wholePercent(double fraction);
    // Seconds as minutes to the hundredth: 90 -> 1.5, 100 -> 1.67.
    static double minutes(double seconds);
    // A number's shortest text: 12.0 -> "12", 12.5 -> "12.5".
    static std::string numberText(double value);
    // The short name of month 1 to 12 ("Jan" ...); "Mon" for anything else.
    static std::string getMonth(const std::string& month);
    // The newest ten records first (fewer when there are fewer).
    static std::vector<nlohmann::json> latestPlays(const std::optional<nlohmann::json>& records,
                                                   std::size_t count = 10);
};

}  // namespace zumora
