/*
 * Turns one player's stored play records for a grade into the sums and percentages that the report
 * card shows. Records are fetched under a player-and-grade key, then folded into one entry per
 * level, keyed by domain, a colon and level. The chart, totals and domain bars walk the level
 * lists of the progress proxy and look each level up under that same key, so both sides must build
 * it identically. The functions are static and keep no results between calls, so callers pass the
 * records and sums along.
 */
#include "model/ReportData.h"

#include <algorithm>
#include <cmath>

#include "maths/NumberText.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"

namespace zumora {

using nlohmann::json;

namespace {

// The nearest whole number, halves upwards.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

// Numeric text is parsed and a boolean counts as 1 or 0, while null, arrays and objects count 0.
double numberOf(const json& value) {
    if (value.is_number()) return finiteOr0(value.get<double>());
    if (value.is_string()) return NumberText::parse(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

// An object without a name still adds an empty text, so it counts as a level in the averages
// below; entries that are not objects are dropped.
std::vector<std::string> names(const json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const json& r : list)
        if (r.is_object()) out.push_back(ReportData::text(r, "name"));
    return out;
}

}  // namespace

// Player 1 in grade 3 gives "User1Grade3". Records already stored are found only under this exact
// text.
std::string ReportData::storeKey(int player, int grade) {
    return "User" + std::to_string(player) + "Grade" + std::to_string(grade);
}

// Any player number other than 1 reads the second player's record. A fractional grade is cut, so
// 3.7 gives 3.
int ReportData::playerGrade(int player) {
    auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA,
                                               player == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2);
    if (!record || !record->is_object() || !record->contains("grade")) return 0;
    return int(numberOf((*record)["grade"]));
}

std::optional<json> ReportData::playRecords(int player, int grade) {
    auto records = LocalStorage::getObjectClone(LocalStorage::REPORT_DATA, storeKey(player, grade));
    if (!records || !records->is_array()) return std::nullopt;
    return records;
}

std::string ReportData::levelKey(const json& record) { return text(record, "macro") + ":" + text(record, "micro"); }

double ReportData::number(const json& record, const char* field) {
    if (!record.is_object() || !record.contains(field)) return 0;
    return numberOf(record[field]);
}

std::string ReportData::text(const json& record, const char* field) {
    // The check must come first, because indexing a const json object with a missing key is
    // undefined.
    if (!record.is_object() || !record.contains(field)) return "";
    const json& v = record[field];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return NumberText::shortest(v.get<double>());
    return "";
}

ReportData::Aggregate ReportData::populateDataArray(const std::optional<json>& records) {
    Aggregate aggregate;
    if (!records || !records->is_array()) return aggregate;
    for (const json& r : *records) {
        if (!r.is_object()) continue;
        LevelEntry& e = aggregate[levelKey(r)];
        e.correct += number(r, "correct");
        e.incorrect += number(r, "incorrect");
        e.questions += number(r, "questions");
        e.totaltime += number(r, "totaltime");
        // Date and score are overwritten rather than summed, so the last record wins and the list
        // must run oldest first. Two plays with 4 and 6 right and scores 0.5 and 0.8 leave correct
        // 10 and score 0.8.
        e.date = text(r, "date");
        e.score = number(r, "score");
    }
    return aggregate;
}

double ReportData::rightFraction(const LevelEntry& entry) {
    if (entry.questions == 0) return 0;
    return finiteOr0(entry.correct / entry.questions);
}

std::string ReportData::domainDisplayName(const ProgressProxy& proxy, const std::string& domain) {
    const json all = proxy.getAllMacroLevels();
    if (all.is_array()) {
        for (const json& r : all) {
            if (!r.is_object() || text(r, "name") != domain) continue;
            std::string disp = text(r, "disp");
            return disp.empty() ? domain : disp;
        }
    }
    return domain;
}

// Column order before sorting comes from the proxy's lists, not from the map, which sorts by key.
// Levels without an entry are skipped, as are entries whose level the proxy doesn't list.
std::vector<ReportData::Column> ReportData::chartColumns(const Aggregate& aggregate, const ProgressProxy& proxy) {
    std::vector<Column> columns;
    for (const std::string& domain : names(proxy.getAllMacroLevels())) {
        const std::string disp = domainDisplayName(proxy, domain);
        for (const std::string& level : names(proxy.getAllMicroLevels(domain))) {
            auto it = aggregate.find(domain + ":" + level);
            if (it == aggregate.end()) continue;
            columns.push_back({domain, level, disp, rightFraction(it->second), it->second.score});
        }
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column& a, const Column& b) { return a.rightFraction < b.rightFraction; });
    return columns;
}

ReportData::Totals ReportData::totals(const std::optional<json>& records, const Aggregate& aggregate,
                                      const ProgressProxy& proxy) {
    Totals t;
    double scores = 0;
    int listed = 0;
    for (const std::string& domain : names(proxy.getAllMacroLevels())) {
        for (const std::string& level : names(proxy.getAllMicroLevels(domain))) {
            // Unplayed levels count too and pull completion down: scores adding up to 2 over 3
            // listed levels give 66.67, stored as 66.7.
            ++listed;
            auto it = aggregate.find(domain + ":" + level);
            if (it != aggregate.end()) scores += it->second.score;
        }
    }
    // A grade without a playable level is 0 complete.
    t.complete = listed == 0 ? 0 : roundHalfUp(scores * 100 / listed * 10) / 10;
    // These sums run over the raw records, so plays of levels the proxy doesn't list count here,
    // though not towards completion.
    double correct = 0, questions = 0, seconds = 0;
    if (records && records->is_array()) {
        for (const json& r : *records) {
            correct += number(r, "correct");
            questions += number(r, "questions");
            seconds += number(r, "totaltime");
        }
    }
    t.correct = questions == 0 ? 0 : finiteOr0(roundHalfUp(correct * 100 / questions));
    t.minutes = minutes(seconds);
    t.questions = questions;
    return t;
}

// Right answers are pooled over the domain, not averaged by level: 9 of 10 and 1 of 2 give 10/12,
// about 0.83. The score is averaged over every listed level, with unplayed ones as 0.
ReportData::DomainBars ReportData::domainBars(const std::string& domain, const Aggregate& aggregate,
                                              const ProgressProxy& proxy) {
    double correct = 0, questions = 0, scores = 0;
    int levels = 0;
    for (const std::string& level : names(proxy.getAllMicroLevels(domain))) {
        ++levels;
        auto it = aggregate.find(domain + ":" + level);
        if (it == aggregate.end()) continue;
        correct += it->second.correct;
        questions += it->second.questions;
        scores += it->second.score * 100;
    }
    DomainBars bars;
    bars.rightFraction = questions == 0 ? 0 : finiteOr0(correct / questions);
    bars.score = levels == 0 ? 0 : finiteOr0(scores / levels / 100);
    return bars;
}

double ReportData::wholePercent(double fraction) { return finiteOr0(roundHalfUp(fraction * 100)); }

// Dividing by 0.6 turns seconds into hundredths of a minute, which are rounded and then scaled
// back: 45 becomes 75, then 0.75.
double ReportData::minutes(double seconds) { return finiteOr0(roundHalfUp(seconds / 0.6) / 100); }

std::string ReportData::numberText(double value) { return NumberText::shortest(finiteOr0(value)); }

// The local table hides the helper function of the same name inside this method. A padded text
// such as "03" matches no month.
std::string ReportData::getMonth(const std::string& month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Only the plain texts "1" to "12" name a month.
    for (int m = 1; m <= 12; ++m)
        if (month == std::to_string(m)) return names[m - 1];
    return "Mon";
}

std::vector<json> ReportData::latestPlays(const std::optional<json>& records, std::size_t count) {
    std::vector<json> plays;
    if (!records || !records->is_array()) return plays;
    // Walks from the end because new plays are last; entries that are not objects are passed over
    // without using up the count.
    for (auto it = records->rbegin(); it != records->rend() && plays.size() < count; ++it)
        if (it->is_object()) plays.push_back(*it);
    return plays;
}

}  // namespace zumora
