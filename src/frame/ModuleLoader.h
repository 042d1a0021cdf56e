#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/OwnedCall.h"
#include "engine/display/Event.h"
#include "engine/module/Module.h"
#include "model/platform/GameConstants.h"

namespace zumora {

// Runs a linked-in game module (the side game "FunGame") on the game's own displays: shows
// the loading overlay, starts the module 0.5 s later with a constants record, and listens on
// the classic stage for its "ASSETS_LOADED", "setProgress" and "onComplete". Results are
// written back into the player records; the end restores the stage and calls the end
// callback. Modules come only from the build's registry, never from files.
class ModuleLoader {
public:
    ModuleLoader() = delete;

    static inline constexpr const char* SET_PROGRESS = "setProgress";
    static inline constexpr const char* ASSETS_LOADED = "ASSETS_LOADED";
    static inline constexpr const char* ON_COMPLETE = "onComplete";

    // The wait between the overlay and the module's start.
    static inline constexpr double START_DELAY_MS = 500;
    // A started module that has not reported its assets by then is given up (logged) and the
    // run ends as on "onComplete", so the child is never left under "Loading".
    static inline double LOAD_TIMEOUT_MS = 20000;

    // A callback with its owner: it does nothing once the owner is gone.
    using Callback = engine::anim::OwnedCall<void()>;

    // Runs the module of that name; onGameLoad once it is ready, onGameEnd once it has ended.
    // The screens are removed when the module's assets are in, so onGameEnd must belong to
    // something that outlives the screen that started the game.
    static void loadGame(const std::string& name, Callback onGameLoad, Callback onGameEnd);
    // Starts a loaded module: listens for its events and calls its initGame with the record.
    static void startModule(const std::shared_ptr<engine::module::Module>& entry);
    // The constants record of a start, from the run's state and both player records. It
    // carries no service key.
    static GameConstants buildConstants();
    // Writes a side-game result ({playerObj1, playerObj2}, each {bestscore, coins}) into the
    // players' records. Only finite values of at least 0 are taken; a slot with a bad value is
    // skipped (logged).
    static void applyResults(const nlohmann::json& result);

    // True between the start of a module and its end.
    static bool running();
    // Forgets the run (tests).
    static void reset();

private:
    static void onGameAssetsLoaded(engine::display::Event& event);
    static void onSetProgress(engine::display::Event& event);
    static void onGameLevelComplete();
    static void stopListening();
};

}  // namespace zumora
