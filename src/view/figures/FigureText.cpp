/*
 * Reads number and place texts without throwing, turning unusable input into 0 or npos.
 */
#include "view/figures/FigureText.h"

#include <cmath>
#include <cstdlib>

namespace zumora {

long FigureText::wholeValue(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return long(std::trunc(value));
}

std::size_t FigureText::placeIndex(const std::string& place, const std::string& number) {
    // Nine digits at most always fit an unsigned long, so stoul cannot throw.
    if (place.empty() || place.size() > 9 || place.find_first_not_of("0123456789") != std::string::npos)
        return std::string::npos;
    const std::size_t p = std::stoul(place);
    // Testing p first keeps the subtraction from wrapping; place "0" of "3.45" gives index 3.
    return p < number.size() ? number.size() - 1 - p : std::string::npos;
}

}  // namespace zumora
