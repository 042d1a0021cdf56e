#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/EngineShell.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace zumora {

// The record of constants that a host hands its guest at initGame, and that the game hands
// the side game: plain values by their keys ("DEVICE_WIDTH", "PLATFORM_MODE", "LEVEL_XML" as
// text, "MICRO_DATA" as a list of level entries, "playerObj1"...), beside the display references.
struct GameConstants {
    nlohmann::json values = nlohmann::json::object();
    // The classic root ("stageRef"), the classic stage ("stage") and the GPU stage ("displayRef").
    std::shared_ptr<engine::display::DisplayObjectContainer> stageRef;
    std::shared_ptr<engine::display::Stage> stage;
    std::shared_ptr<engine::display::Stage> displayRef;
    // The app's engine shell ("engineRef"), which runs a module's levels as its current state.
    std::shared_ptr<engine::app::EngineShell> engineRef;
};

}  // namespace zumora
