/*
 * Works on strings alone, with no shared state. The operator search compares last occurrences,
 * while the cutting keeps empty pieces, so a text with n separators gives n + 1 parts. Measuring
 * an operand relies on that count.
 */
#include "view/components/TextView.h"

#include <algorithm>
#include <utility>

namespace zumora {

TextView::SplitChar TextView::getSplitChar(const std::string& text) {
    std::vector<std::pair<std::size_t, std::string>> last;
    for (const auto& kind : OPERATOR_KINDS) {
        auto at = text.rfind(kind);
        if (at != std::string::npos) last.emplace_back(at, kind);
    }
    // Positions compare as numbers; each kind has its own position, so ties cannot occur.
    std::sort(last.begin(), last.end());
    SplitChar result;
    result.len = int(last.size());
    // In "1/2+3/4" the sorted list is (3, "+"), (5, "/"), so the second from the end is "+", the
    // sign between the fractions.
    if (last.size() >= 2) result.sym = last[last.size() - 2].second;
    else if (last.size() == 1) result.sym = last[0].second;
    return result;
}

std::vector<std::string> TextView::split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    // An empty separator would match at from without moving it forward, and the loop would never
    // end.
    if (sep.empty()) return {text};
    std::size_t from = 0;
    for (;;) {
        auto at = text.find(sep, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

bool TextView::has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string TextView::partAt(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? parts[i] : "";
}

std::size_t TextView::longerPart(const std::string& operand) {
    if (!has(operand, "/")) return operand.size();
    auto parts = split(operand, "/");
    // The "/" found above means split gives at least two parts, so both reads are in range;
    // "12/345" gives 3.
    return std::max(parts[0].size(), parts[1].size());
}

}  // namespace zumora
