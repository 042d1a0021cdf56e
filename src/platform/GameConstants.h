#pragma once
#include <nlohmann/json.hpp>

namespace zumora {

// The record of constants that a host hands its guest at initGame, and that the game hands
// the side game: plain values by their keys ("DEVICE_WIDTH", "PLATFORM_MODE", "LEVEL_XML" as
// text, "MICRO_DATA" as a list of level entries, "playerObj1"...), beside the display references.
struct GameConstants {
    nlohmann::json values = nlohmann::json::object();
};

}  // namespace zumora
