/*
 * Keeps the shared overlays in a static made at first use, and registers a game-depth reset that
 * swaps in an empty set.
 */
#include "view/components/Overlays.h"

#include "engine/core/RunState.h"
#include "view/components/BlackBG.h"
#include "view/components/FWSplash.h"
#include "view/components/LoadingScreen.h"

namespace zumora {

Overlays& Overlays::shared() {
    static Overlays overlays;
    return overlays;
}

namespace {
[[maybe_unused]] const bool runReset = engine::core::RunState::add(
    "Overlays", engine::core::RunState::Depth::Game, [] { Overlays::shared() = Overlays{}; });
}  // namespace

}  // namespace zumora
