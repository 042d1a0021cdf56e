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
    if (last.size() >= 2) result.sym = last[last.size() - 2].second;
    else if (last.size() == 1) result.sym = last[0].second;
    return result;
}

std::vector<std::string> TextView::split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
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

}  // namespace zumora
