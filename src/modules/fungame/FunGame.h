#pragma once
#include <any>
#include <cstdint>
#include <memory>

#include "engine/module/Module.h"

namespace zumora {
struct GameConstants;
}

namespace zumora::fungame {

// The side game's entry object: the host makes it once ("FunGame" in the module registry)
// and starts it with initGame for every visit. The side game talks back only through three
// events on the host's classic stage: "ASSETS_LOADED" once it is ready, "setProgress" with
// both players' records, and "onComplete" when it closes.
class FunGame : public engine::module::Module {
public:
    static inline constexpr const char* NAME = "FunGame";
    static inline constexpr const char* ASSETS_LOADED = "ASSETS_LOADED";
    // The classic stage's colour while the side game runs.
    static inline constexpr std::uint32_t BACKGROUND_COLOR = 0x1798D2;

    // Takes the host's record (a GameConstants) and starts the visit: settings, the players'
    // records, the scaling and the asset load. A record without a usable player ends the
    // visit at once with "onComplete".
    void initGame(const std::any& gameConstants) override;

    // Registers the side game under NAME.
    static void registerModule();

private:
    void setResolution(double screenWidth, double screenHeight);
    void loadAssets();
    static void onAssetsLoaded(bool complete);
};

}  // namespace zumora::fungame
