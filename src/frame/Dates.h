#pragma once
#include <optional>
#include <string>

namespace zumora::FWHelper {

// The time texts of the records: stamps, ISO dates and the local date forms.

// A date and time: milliseconds since 1970-01-01 00:00 UTC.
struct Date {
    double epochMs = 0;
};

// Now, in milliseconds since 1970 UTC, as decimal text.
std::string getTimeStamp();
// Now as a date value, which the records format with getISODate.
Date getGMTTimeStamp();
// ISO 8601 UTC text ("2026-04-07T09:05:03Z", ".007" before the Z when the milliseconds
// are not 0); none for none.
std::optional<std::string> getISODate(std::optional<Date> date);
// A date in its default text form, local time ("Sun Dec 27 18:05:14 GMT+0000 2026").
std::string dateText(Date date);
// Today's local date as day-month-year without leading zeros ("7-4-2026").
std::string getCurDate();
// The same texts for a given instant; the functions above pass now.
std::string isoText(double epochMs);
std::string localDateText(double epochMs);

}  // namespace zumora::FWHelper
