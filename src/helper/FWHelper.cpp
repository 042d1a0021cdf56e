/*
 * Formats the engine clock's time as a millisecond count, as UTC ISO text or as a local
 * day-month-year date, and tests number text. The ISO path splits the stamp into whole days and
 * milliseconds of the day, and civilFromDays turns the days into a date.
 */
#include "helper/FWHelper.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"

namespace zumora {

namespace {

// Days since 1970-01-01 to civil date (proleptic Gregorian), so years far from now and
// negative stamps format without the C library's time_t limits.
void civilFromDays(long long z, long long& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year. Day
    // 0 of 1970 gives era 4, yoe 369, doy 306 and mp 10, which is 1 January.
    z += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down and keep
    // doe within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year:
    // 1969 becomes 1970 in that example.
    if (month <= 2) ++year;
}

}  // namespace

std::string FWHelper::getTimeStamp() {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::floor(engine::core::Clock::current().epochMs()));
    return text;
}

FWHelper::Date FWHelper::getGMTTimeStamp() { return Date{engine::core::Clock::current().epochMs()}; }

std::optional<std::string> FWHelper::getISODate(std::optional<Date> date) {
    if (!date) return std::nullopt;
    return isoText(date->epochMs);
}

std::string FWHelper::isoText(double epochMs) {
    long long total = static_cast<long long>(std::floor(epochMs));
    // Rounds down for negative stamps too, so msOfDay is never negative: -1 ms gives day -1 and
    // 86399999, the last millisecond of 1969.
    long long days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    long long msOfDay = total - days * 86400000;
    long long year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    int hours = static_cast<int>(msOfDay / 3600000);
    int minutes = static_cast<int>(msOfDay / 60000 % 60);
    int seconds = static_cast<int>(msOfDay / 1000 % 60);
    int millis = static_cast<int>(msOfDay % 1000);
    char text[64];
    // Whole seconds are written without a fraction, so the text length varies.
    if (millis != 0) {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02d.%03dZ", year, month, day, hours, minutes,
                      seconds, millis);
    } else {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02dZ", year, month, day, hours, minutes,
                      seconds);
    }
    return text;
}

std::string FWHelper::getCurDate() { return localDateText(engine::core::Clock::current().epochMs()); }

std::string FWHelper::localDateText(double epochMs) {
    std::time_t seconds = static_cast<std::time_t>(std::floor(epochMs / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_year + 1900);
}

// Looks only for a point or a slash: "12" passes, "1.5" and "3/4" do not, and empty text passes.
bool FWHelper::isInteger(std::string_view text) {
    return text.find('.') == std::string_view::npos && text.find('/') == std::string_view::npos;
}

}  // namespace zumora
