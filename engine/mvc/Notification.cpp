/*
 * Reads a notification's loosely typed body back as a number or as text. bodyNumber tries the
 * arithmetic types it lists, then falls through to bodyText and parses what that returns. A body
 * of another type does not throw: both give back the caller's fallback.
 */
#include "engine/mvc/Notification.h"

#include <charconv>
#include <cstdint>

namespace engine::mvc {

Notification::Notification(std::string name, std::any body, std::string type)
    : name(std::move(name)), body(std::move(body)), type(std::move(type)) {}

namespace {
// The pointer form of any_cast matches the exact type only and returns null otherwise, so out
// stays untouched on a mismatch.
template <typename T>
bool readAs(const std::any& a, double& out) {
    if (const T* v = std::any_cast<T>(&a)) {
        out = static_cast<double>(*v);
        return true;
    }
    return false;
}

// from_chars accepts neither leading blanks nor a plus sign, so they are skipped first. Text after
// the number is ignored: " +12 coins" gives 12, while "coins" gives false.
bool parseNumber(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    if (first < last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr != first;
}
}  // namespace

double Notification::bodyNumber(double fallback) const {
    double out = 0;
    if (readAs<int>(body, out) || readAs<double>(body, out) || readAs<float>(body, out) ||
        readAs<long>(body, out) || readAs<long long>(body, out) || readAs<unsigned>(body, out) ||
        readAs<unsigned long>(body, out) || readAs<std::int64_t>(body, out) ||
        readAs<bool>(body, out))
        return out;
    std::string text = bodyText();
    if (!text.empty() && parseNumber(text, out)) return out;
    return fallback;
}

std::string Notification::bodyText(const std::string& fallback) const {
    if (const auto* s = std::any_cast<std::string>(&body)) return *s;
    // A null C string counts as no text, while an empty std::string is returned as it is.
    if (const auto* c = std::any_cast<const char*>(&body)) return *c ? std::string(*c) : fallback;
    return fallback;
}

}  // namespace engine::mvc
