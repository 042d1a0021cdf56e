/*
 * Finds a level's entry in a host's list from its number as text, checking the text and the range
 * before indexing.
 */
#include "model/platform/PlatformMicroVO.h"

#include <charconv>

#include "engine/core/Trace.h"

namespace zumora {

PlatformMicroVO* PlatformMicroVO::byLevelNumber(std::vector<PlatformMicroVO>& list, std::string_view microno) {
    long long number = 0;
    auto [end, error] = std::from_chars(microno.data(), microno.data() + microno.size(), number);
    // Parsing stops at the first character that is no digit, so "3a" reads as 3 and is refused
    // only because the end was not reached.
    bool whole = error == std::errc() && end == microno.data() + microno.size() && !microno.empty();
    if (!whole || number < 1 || static_cast<unsigned long long>(number) > list.size()) {
        engine::core::Trace::log("platform", "level number \"" + std::string(microno) + "\" is not in the host's list of " +
                                                 std::to_string(list.size()));
        return nullptr;
    }
    // Points into the caller's vector, so growing that list can invalidate it.
    return &list[static_cast<std::size_t>(number - 1)];
}

}  // namespace zumora
