#pragma once
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/gfx/Point.h"

namespace zumora {

// The layer of the bonus round that the game screen hosts between the last question and the
// "Time up!" overlay. For now it is an empty, untouchable layer, so the round's 4 s and the
// time-up overlay run as they will with the gold coins: each tap on a coin is to set hitPoint
// and dispatch a "positiveFeedback" event on the layer.
class GoldenCoinView : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr std::string_view POSITIVE_FEEDBACK = "positiveFeedback";

    GoldenCoinView();

    // The stage point of the last tap on a coin.
    engine::gfx::Point hitPoint;
};

}  // namespace zumora
