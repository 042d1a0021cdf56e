#pragma once
#include <any>
#include <memory>

#include "engine/anim/Scope.h"
#include "engine/module/Module.h"

namespace zumora {
struct GameConstants;
}

namespace zumora::fungame {

// The side game's entry object: the host makes it once ("FunGame" in the module registry)
// and starts it with initGame for every visit. The side game talks back only through three
// events on the host's classic stage: "ASSETS_LOADED" once it is ready, "setProgress" with
// both players' records, and "onComplete" when it closes.
class FunGame : public engine::module::Module, public std::enable_shared_from_this<FunGame> {
public:
    static inline constexpr const char* NAME = "FunGame";
    static inline constexpr const char* ASSETS_LOADED = "ASSETS_LOADED";

    // Takes the host's record (a GameConstants) and starts the visit: settings, the players'
    // records, the scaling and the asset load. A record without a usable player ends the
    // visit at once with "onComplete".
    void initGame(const std::any& gameConstants) override;

    // Registers the side game under NAME.
    static void registerModule();

private:
    // The lifetime of one visit: what a visit leaves pending ends with the next start.
    std::unique_ptr<engine::anim::Scope> visit;

    void setResolution(double screenWidth, double screenHeight);
    void loadAssets();
    void onAssetsLoaded(bool complete);
};

}  // namespace zumora::fungame
