#pragma once
#include <string_view>

namespace zumora {

// The hosted-mode names a host hands in; the empty text means the game runs on its own.
struct PlatformMode {
    static inline constexpr std::string_view MICRO = "MICRO";
    static inline constexpr std::string_view PARENT = "PARENT";
    static inline constexpr std::string_view CONTENT = "CONTENT";

    // True for one of the three modes a host may ask for. Every "are we hosted?" test in the
    // game goes through this one predicate, so an unknown text never half-enables hosting.
    static bool isHosted(std::string_view mode) {
        return mode == MICRO || mode == PARENT || mode == CONTENT;
    }
};

}  // namespace zumora
