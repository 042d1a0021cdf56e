#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace zumora {

// The root object of the game's GPU tree. Making it loads the asset catalogue; when the
// assets are in it ends the start-up: the rating prompt (on its own only), "ASSETS_LOADED" on
// the classic stage for a waiting host, the splash taken away, push registration, and the
// facade's "startup", which registers the first screen.
class FWGame : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr const char* ASSETS_LOADED = "ASSETS_LOADED";

    // Makes the game object on the GPU stage and starts loading the assets.
    static std::shared_ptr<FWGame> create(const std::shared_ptr<engine::display::Stage>& gpuStage);
    // The end of the start-up, once every queued file is loaded.
    void startGame();
    // True once startGame has run.
    bool started() const { return didStart; }

    // How long the splash stays with its bar full once the assets are in.
    static constexpr double SPLASH_HOLD_MS = 250;

private:
    FWGame() = default;
    bool didStart = false;
};

}  // namespace zumora
