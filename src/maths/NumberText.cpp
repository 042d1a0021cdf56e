#include "maths/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zumora {

std::string NumberText::shortest(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    // Plain digits between 1e-6 and 1e21, as the game's records and bubbles always showed them
    // (100000, never "1e+05"); the shortest round-trip form in either notation beyond that.
    const double magnitude = std::fabs(value);
    const bool plain = magnitude >= 1e-6 && magnitude < 1e21;
    char buf[64];
    auto res = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string NumberText::fixed2(double value) {
    if (!std::isfinite(value)) return shortest(value);
    // Every double has an exact decimal expansion of at most 1074 fractional digits; print
    // it whole, then round at the second decimal by looking at the third digit alone.
    static constexpr int kExactDigits = 1074;
    std::string buf(320 + kExactDigits, '\0');
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                             std::chars_format::fixed, kExactDigits);
    std::string digits(buf.data(), res.ptr);
    std::size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, 3);
    bool up = frac[2] >= '5';
    std::string kept = intPart + frac.substr(0, 2);  // all digits, scaled by 100
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[i];
    }
    std::string out = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    if (value < 0) out.insert(out.begin(), '-');
    return out;
}

double NumberText::parse(std::string_view text) {
    const char* ws = " \t\r\n\f\v";
    std::size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return 0;
    std::size_t e = text.find_last_not_of(ws);
    text = text.substr(b, e - b + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return 0;
    // "inf", "nan" and their spellings read, but no stored count, score or time is endless: a
    // hand-edited or damaged value counts as unreadable, as the callers' sums and averages need.
    return std::isfinite(v) ? v : 0;
}

}  // namespace zumora
