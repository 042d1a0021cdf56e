#pragma once
#include <memory>

namespace zumora {

class BlackBG;
class FWSplash;
class LoadingScreen;

// The overlays the screens share: the start-up splash with its load bar, the dark backdrop
// behind popups and pauses, and the loading overlay. Each survives a stage clear: it is
// detached, not destroyed, and made again when found disposed (BlackBG::shared,
// LoadingScreen::shared).
struct Overlays {
    // The start-up splash clip, from start-up until the assets are in.
    std::shared_ptr<FWSplash> FW_SPLASH;
    std::shared_ptr<BlackBG> blackBG;
    std::shared_ptr<LoadingScreen> loadingScreen;

    // The run's overlays; the run's reset lets them go.
    static Overlays& shared();
};

}  // namespace zumora
