#pragma once
#include <cstddef>
#include <string>

namespace zumora {

// How the figures read their two texts: the number drawn and the asked place.
class FigureText {
public:
    FigureText() = delete;

    // The whole-number value of a number text (truncated); 0 for a text that is no number.
    static long wholeValue(const std::string& text);
    // The index into the number text of the place counted from its right end (a "." counts),
    // or npos when the place is empty, no whole number, or outside the number.
    static std::size_t placeIndex(const std::string& place, const std::string& number);
};

}  // namespace zumora
