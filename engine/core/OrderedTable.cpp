/*
 * Decides when two table keys count as the same. Keys of one kind compare directly, and a number
 * meets a text through textAsNumber(). The relation does not carry over: 1 equals both "1" and
 * "1.0", yet those two texts differ, so which entry a lookup finds can depend on insertion order.
 */
#include "engine/core/OrderedTable.h"

#include <cerrno>
#include <cstdlib>

namespace engine::core {

const std::string& TableKey::text() const {
    static const std::string none;
    return isText() ? std::get<std::string>(value) : none;
}

std::optional<double> TableKey::textAsNumber(const std::string& text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t first = 0, last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    if (first == last) return 0.0;
    std::string body = text.substr(first, last - first);
    // "0x1F" gives 31. A bare "0x" is too short for this branch and is refused below for its x.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        char* end = nullptr;
        errno = 0;
        unsigned long long v = std::strtoull(body.c_str() + 2, &end, 16);
        if (*end || errno) return std::nullopt;
        return static_cast<double>(v);
    }
    // Only plain decimal forms: strtod would also take "inf", "nan" and hexadecimal floats.
    for (char c : body)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(body.c_str(), &end);
    // The filter checks characters, not their order: "1e3" gives 1000, but "1-2" stops at the
    // minus and is no number.
    if (*end) return std::nullopt;
    return v;
}

bool TableKey::looselyEquals(const TableKey& other) const {
    if (value.index() == other.value.index()) return value == other.value;  // NaN never equals
    if (isNumber() && other.isText()) {
        auto n = textAsNumber(other.text());
        return n && *n == number();
    }
    // Swapped so that the number is on the left; the call goes one level deep.
    if (isText() && other.isNumber()) return other.looselyEquals(*this);
    return false;
}

}  // namespace engine::core
