/*
 * Formats instants, held as milliseconds since 1970 in a double, into stamps, ISO texts in UTC and
 * local date texts. The functions for now read the engine's current clock, while isoText, dateText
 * and localDateText work on the instant they are given. isoText does its own calendar arithmetic
 * through civilFromDays; the local forms go through localtime_r and so depend on the machine's
 * time zone.
 */
#include "frame/Dates.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"

namespace zumora::FWHelper {

namespace {

// Days since 1970-01-01 to civil date (proleptic Gregorian), so years far from now and
// negative stamps format without the C library's time_t limits.
void civilFromDays(long long z, long long& year, unsigned& month, unsigned& day) {
    // Counts from 1 March of year 0, so the leap day is the last day of a counted year and needs
    // no special case.
    z += 719468;
    // Rounds down for negative days too, since plain division rounds toward zero; an era is 400
    // years or 146097 days, after which the calendar repeats.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    year = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 0 gives doy 306 and mp 10, so day 1, month 1, and the year
    // moves from 1969 to 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
}

}  // namespace

std::string getTimeStamp() {
    char text[32];
    // %.0f rounds to the nearest number, so the fraction is cut first: 1999.7 gives 1999, not
    // 2000.
    std::snprintf(text, sizeof text, "%.0f", std::floor(engine::core::Clock::current().epochMs()));
    return text;
}

Date getGMTTimeStamp() { return Date{engine::core::Clock::current().epochMs()}; }

std::optional<std::string> getISODate(std::optional<Date> date) {
    if (!date) return std::nullopt;
    return isoText(date->epochMs);
}

std::string isoText(double epochMs) {
    long long total = static_cast<long long>(std::floor(epochMs));
    // Whole days rounded down, so msOfDay stays between 0 and 86399999: -1 gives day -1 and
    // 86399999, which prints as 1969-12-31T23:59:59.999Z.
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
    if (millis != 0) {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02d.%03dZ", year, month, day, hours, minutes,
                      seconds, millis);
    } else {
        std::snprintf(text, sizeof text, "%lld-%02u-%02uT%02d:%02d:%02dZ", year, month, day, hours, minutes,
                      seconds);
    }
    return text;
}

std::string dateText(Date date) {
    // English names and the offset written by hand: the text goes to the records as is,
    // whatever the machine's locale, and "%z" would need more room than a short buffer.
    static constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t seconds = static_cast<std::time_t>(std::floor(date.epochMs / 1000));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return "Thu Jan 1 00:00:00 GMT+0000 1970";
    // tm_gmtoff is in seconds east of UTC: -12600 gives -210 minutes, printed as -0330.
    long offsetMinutes = local.tm_gmtoff / 60;
    char sign = offsetMinutes < 0 ? '-' : '+';
    long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %lld", WEEKDAYS[(local.tm_wday % 7 + 7) % 7],
                  MONTHS[(local.tm_mon % 12 + 12) % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  magnitude / 60 % 100, magnitude % 60, static_cast<long long>(local.tm_year) + 1900);
    return text;
}

std::string getCurDate() { return localDateText(engine::core::Clock::current().epochMs()); }

std::string localDateText(double epochMs) {
    std::time_t seconds = static_cast<std::time_t>(std::floor(epochMs / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_year + 1900);
}

}  // namespace zumora::FWHelper
