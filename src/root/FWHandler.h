#pragma once
#include <memory>
#include <optional>

#include "engine/app/Runtime.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchInput.h"
#include "model/platform/GameConstants.h"

namespace zumora {

class FWGame;

// The game's entry object. On its own the game runs the standalone start-up on the runtime's
// window (touch, edition, aspect class, splash, services, app record, queues, display, assets,
// first screen); a host instead calls initGame with its constants record, and the game then
// takes its displays, sizes, mode and content from the host and runs none of the standalone
// steps.
class FWHandler : public std::enable_shared_from_this<FWHandler> {
public:
    // The standalone start-up on the runtime (the program's own window or headless run).
    static std::shared_ptr<FWHandler> startStandalone(engine::app::Runtime& runtime);
    // The guest start: a host hands its constants (its classic root and stage, its GPU stage,
    // sizes, mode, level document or list).
    static std::shared_ptr<FWHandler> startGuest(const GameConstants& gameConstants);

    // With no record, the standalone start-up (the edition's keys already read): classic root,
    // resolution, splash, services, app record, queues, then the display; with one, the guest
    // start.
    void initGame(const std::optional<GameConstants>& gameConstants = std::nullopt);
    // Copies a host's constants record into the run-wide record. Everything in it is outside
    // text: the level document is parsed without entities or a DTD (a bad one gives an empty
    // document), the level list is taken only when it is a list of entries, and an aspect
    // class or mode that is none of the known names is logged.
    static void setConstants(const GameConstants& gameConstants);
    // Measures the screen and sets the aspect class, the sizes and the classic root's scale.
    void setResolution();
    // Creates the GPU display (ready on the next frame), or goes straight on with a host's.
    void onFinishAnim();
    // The GPU stage exists: its size becomes the aspect class's and the game object is made.
    void onDisplayReady();

    // Creates the device's app record or brings it up to date, logging the app's opening.
    static void updateAppRecord();
    // The start-up's first writes to the stores (the app record, the request queues). When a
    // store cannot be opened at start they wait until it opens (storesWaiting), so nothing is
    // made in a store that only looks empty; the game object runs them then.
    static void runStoreSteps();
    static inline bool storesWaiting = false;

    // The game object of this run (null until the display is ready).
    const std::shared_ptr<FWGame>& game() const { return fwGame; }

private:
    explicit FWHandler(engine::app::Runtime* runtime) : runtime(runtime) {}

    engine::app::Runtime* runtime;  // null for a guest
    std::shared_ptr<engine::display::DisplayObjectContainer> documentRoot;
    std::shared_ptr<engine::display::Stage> gpuStage;
    std::shared_ptr<FWGame> fwGame;
    std::optional<engine::input::TouchInput::Token> swipeFeed;  // the swipe recognisers' touch feed
};

}  // namespace zumora
