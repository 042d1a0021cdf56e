#pragma once
#include <string>
#include <string_view>

namespace zumora {

// How the game turns numbers into the text it stores and shows. Progress files, records
// and labels were all written by a runtime whose number text is the shortest form that
// reads back as the same value, and whose "2 decimals" rounds the exact value half away
// from zero; stored files and peers rely on both.
class NumberText {
public:
    // Shortest text that reads back as the same double: 3 -> "3", 0.1 + 0.2 ->
    // "0.30000000000000004", -0 -> "0". Not-a-number and infinities give "NaN",
    // "Infinity" and "-Infinity".
    static std::string shortest(double value);
    // Exactly two decimals, rounding the exact binary value half away from zero:
    // 0.125 -> "0.13" (printf would give "0.12"), 1.005 -> "1.00" (1.005 is stored below).
    static std::string fixed2(double value);
    // The number a stored text stands for: surrounding white space ignored, the empty or
    // an unreadable text gives 0 (a missing element of a progress file reads as 0), and so
    // does a text for infinity or not-a-number ("inf", "NaN", "Infinity", "1e999").
    static double parse(std::string_view text);
};

}  // namespace zumora
