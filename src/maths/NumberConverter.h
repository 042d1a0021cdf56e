#pragma once
#include <string_view>

namespace zumora {

// Plain number readings of the number line and of star shares: fractions without the rest
// of the notation, and the half-up roundings the views show.
class NumberConverter {
public:
    // A text without "/" read as a decimal; with one "/" numerator / denominator (each a
    // plain decimal); with two or more "/" 0.
    static double stringToDec(std::string_view text);
    // Half up to 1, 2 and 4 decimal places.
    static double roundOne(double value);
    static double roundTwo(double value);
    static double roundFour(double value);
};

}  // namespace zumora
