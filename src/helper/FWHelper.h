#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumora {

// The small effects and chores the screens, mechanics and records share: time texts of the
// records and array copies.
class FWHelper {
public:
    FWHelper() = delete;

    // A date and time: milliseconds since 1970-01-01 00:00 UTC.
    struct Date {
        double epochMs = 0;
    };

    // Now, in milliseconds since 1970 UTC, as decimal text.
    static std::string getTimeStamp();
    // Now as a date value, which the records format with getISODate.
    static Date getGMTTimeStamp();
    // ISO 8601 UTC text ("2026-04-07T09:05:03Z", ".007" before the Z when the milliseconds
    // are not 0); none for none.
    static std::optional<std::string> getISODate(std::optional<Date> date);
    // Today's local date as day-month-year without leading zeros ("7-4-2026").
    static std::string getCurDate();
    // The same texts for a given instant; the functions above pass now.
    static std::string isoText(double epochMs);
    static std::string localDateText(double epochMs);

    // False when the text has "." or "/", true otherwise (digits are not examined).
    static bool isInteger(std::string_view text);

    // A copy with value at index and the rest moved up; an index past the end leaves empty
    // (default) places between the old end and the value.
    template <typename T>
    static std::vector<T> insertElement(const std::vector<T>& array, std::size_t index, T value) {
        std::vector<T> copy = array;
        if (index >= copy.size()) {
            copy.resize(index);
            copy.push_back(std::move(value));
        } else {
            copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        }
        return copy;
    }

    // A copy without the element at index; an index past the end gives an unchanged copy.
    template <typename T>
    static std::vector<T> removeElement(const std::vector<T>& array, std::size_t index) {
        std::vector<T> copy = array;
        if (index < copy.size()) copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(index));
        return copy;
    }

    // A copy without every element equal to item; every matching place of the given array is
    // set to none (the default value).
    template <typename T>
    static std::vector<T> removeElementByName(std::vector<T>& array, const T& item) {
        std::vector<T> copy;
        for (T& element : array) {
            if (element == item) {
                element = T{};
            } else {
                copy.push_back(element);
            }
        }
        return copy;
    }

};

}  // namespace zumora
