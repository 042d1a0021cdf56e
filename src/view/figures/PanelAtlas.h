#pragma once
#include <string>

namespace zumora {

// The atlas the question panel and its figures draw from: the game's own "preLoad4" when it
// runs by itself, the shared "SplashScreenAssets" when a host runs it (the host's asset set
// has no "preLoad4").
class PanelAtlas {
public:
    PanelAtlas() = delete;

    static inline constexpr const char* STANDALONE = "preLoad4";
    static inline constexpr const char* HOSTED = "SplashScreenAssets";

    // The atlas for the current run.
    static std::string name();
};

}  // namespace zumora
