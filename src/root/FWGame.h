#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "view/components/StoreTroubleView.h"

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
    // While a store cannot be opened at start: the view that says so, in place of the first
    // screen (null otherwise).
    const std::shared_ptr<StoreTroubleView>& storeTrouble() const { return troubleView; }

    // How long the splash stays with its bar full once the assets are in.
    static constexpr double SPLASH_HOLD_MS = 250;

private:
    FWGame() = default;
    // The first screen, once every store the children's play reads can be opened; until then
    // the trouble is shown with Try again.
    void startWhenStoresOpen();
    void onTryAgain();
    void openFirstScreen();

    bool didStart = false;
    std::shared_ptr<StoreTroubleView> troubleView;
};

}  // namespace zumora
