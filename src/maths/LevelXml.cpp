/*
 * Takes texts out of XML elements, reads them as numbers, lists or ranges, and draws random values
 * from the bounds. childText and pathText end in text, while drawRange and rangeLow build on
 * rangeBounds, which reads each side with toNumber. A refused range gives NaN and also raises a
 * shared count through noteUnreadable, so a caller can compare unreadableDraws before and after a
 * build. drawBetween and pickIndex take their numbers from the current RandomSource, so the order
 * of draws affects the results.
 */
#include "maths/LevelXml.h"

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace zumora {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal: [+-] digits [. digits] or [+-] . digits, then an optional exponent.
bool isPlainDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    // A sign or a point alone has no digits and is refused, while "5." and ".5" both pass.
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::string LevelXml::text(pugi::xml_node element) {
    if (!element || element.type() != pugi::node_element) return "";
    // pugixml gives "" for a missing attribute, so strcmp never receives a null pointer here.
    if (std::strcmp(element.attribute("nil").value(), "true") == 0) return "";
    bool hasElements = false;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) { hasElements = true; break; }
    if (hasElements) {
        std::ostringstream out;
        element.print(out, "", pugi::format_raw);
        return out.str();
    }
    std::string out;
    // A comment or a CDATA section can divide the character data into several nodes, so all of
    // them are joined.
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    return out;
}

std::string LevelXml::childText(pugi::xml_node parent, const char* name) {
    return text(parent.child(name));
}

std::string LevelXml::pathText(pugi::xml_node parent, std::initializer_list<const char*> path) {
    pugi::xml_node node = parent;
    // In pugixml a missing child is a null node whose own children are null too, so a broken path
    // needs no check and ends as "" in text.
    for (const char* name : path) node = node.child(name);
    return text(node);
}

double LevelXml::toNumber(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    s = s.substr(b, e - b);
    if (s.empty()) return 0;
    // This test must come before from_chars, which would accept "inf" and would read "12abc" as 12
    // by stopping at the first letter.
    if (!isPlainDecimal(s)) return std::numeric_limits<double>::quiet_NaN();
    bool negative = s.front() == '-';
    // from_chars does not take a leading "+", so the sign is removed here and a minus is applied
    // again at the end.
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the reading a runtime would give.
        bool tiny = s.find_first_of("eE") != std::string_view::npos &&
                    s[s.find_first_of("eE") + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -v : v;
}

long long LevelXml::toWhole(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kLimit = 9.0e15;  // beyond any count or index a level can mean
    // Limited before the cast, because converting a double outside the range of long long is
    // undefined.
    if (value > kLimit) return static_cast<long long>(kLimit);
    if (value < -kLimit) return static_cast<long long>(-kLimit);
    return static_cast<long long>(std::trunc(value));
}

std::vector<std::string> LevelXml::split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

namespace {
// Never reset here, so only the difference between two readings tells about a single build.
std::size_t unreadable = 0;
}  // namespace

std::optional<std::pair<double, double>> LevelXml::rangeBounds(std::string_view entry) {
    const std::size_t dash = entry.find('-');
    if (dash == std::string_view::npos || entry.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view lo = entry.substr(0, dash), hi = entry.substr(dash + 1);
    // Each side a plain number: blanks around it allowed, no sign, nothing empty.
    auto bound = [](std::string_view side) -> std::optional<double> {
        std::size_t b = side.find_first_not_of(" \t\r\n");
        // toNumber would read a blank side as 0 and would accept a "+", so both are refused first.
        // A minus cannot turn up, since the entry holds just one "-".
        if (b == std::string_view::npos || side[b] == '+') return std::nullopt;
        double v = toNumber(side);
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    };
    auto low = bound(lo), high = bound(hi);
    if (!low || !high) return std::nullopt;
    return std::make_pair(*low, *high);
}

double LevelXml::drawRange(std::string_view entry) {
    if (entry.find('-') == std::string_view::npos) {
        double value = toNumber(entry);
        // An empty entry reads as 0, so it is neither counted nor logged.
        if (std::isnan(value)) noteUnreadable("value \"" + std::string(entry) + "\" is not a number");
        return value;
    }
    auto bounds = rangeBounds(entry);
    if (!bounds) {
        noteUnreadable("range \"" + std::string(entry) + "\" does not read as two numbers");
        return std::numeric_limits<double>::quiet_NaN();
    }
    return drawBetween(bounds->first, bounds->second);
}

double LevelXml::rangeLow(std::string_view entry) {
    auto bounds = rangeBounds(entry);
    if (!bounds) {
        noteUnreadable("range \"" + std::string(entry) + "\" does not read as two numbers");
        return std::numeric_limits<double>::quiet_NaN();
    }
    return bounds->first;
}

std::size_t LevelXml::unreadableDraws() { return unreadable; }

void LevelXml::noteUnreadable(std::string_view what) {
    ++unreadable;
    engine::core::Trace::log("level", "refused " + std::string(what));
}

double LevelXml::drawBetween(double lo, double hi) {
    double r = engine::core::RandomSource::current().next();
    // For 1 and 3, r below 0.25 gives 1, r from 0.25 to below 0.75 gives 2, and r from 0.75 gives
    // 3. Steps are whole numbers counted from lo, so a range from 0.5 to 2 yields values such as
    // 0.5 and 1.5.
    return lo + std::floor(r * (hi - lo) + 0.5);
}

std::size_t LevelXml::pickIndex(std::size_t count) {
    // No random number is used up here, and 0 is no valid index into an empty list, so the caller
    // has to check for that.
    if (count == 0) return 0;
    double r = engine::core::RandomSource::current().next();
    auto index = static_cast<std::size_t>(std::floor(r * static_cast<double>(count)));
    // Keeps the index inside the list should the product reach count.
    return index < count ? index : count - 1;
}

bool LevelXml::isLevelFileName(std::string_view name) {
    constexpr std::size_t MAX_NAME = 32;
    if (name.empty() || name.size() > MAX_NAME) return false;
    bool digitBefore = false;
    for (char c : name) {
        if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

}  // namespace zumora
