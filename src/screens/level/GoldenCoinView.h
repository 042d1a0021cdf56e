#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TouchEvent.h"
#include "engine/gfx/Point.h"
#include "mechanics/CustomShape.h"

namespace zumora {

class BubbleView;

// The bonus round that the game screen hosts between the last question and "Time up!": eight
// gold coins come up at well-spaced spots in the first 700 ms, and every coin popped (a touch
// that begins on it) bursts, reports "positiveFeedback" with the touch's stage point and is
// replaced at once by a coin at the next spot of the queue. The layer has no end of its own.
class GoldenCoinView : public engine::display::ScopedContainer {
public:
    static inline constexpr std::string_view POSITIVE_FEEDBACK = "positiveFeedback";
    static inline constexpr std::size_t SPOTS = 15;
    static inline constexpr std::size_t FIRST_COINS = 8;
    static inline constexpr double COIN_STEP_MS = 100;
    static inline constexpr double BURST_MS = 200;
    static inline constexpr double BOX_WIDTH = 850, BOX_HEIGHT = 400, MIN_DISTANCE = 130;

    static std::shared_ptr<GoldenCoinView> create();

    // The spots in the order drawn, and the queue the coins take them from.
    std::vector<CustomShape::Point> positionsVec;
    std::vector<CustomShape::Point> postionsArr;
    // The coins standing, in the order they came up.
    std::vector<std::shared_ptr<BubbleView>> BubblesArr;
    std::shared_ptr<BubbleView> poppedBubble;
    // The stage point of the touch that popped the last coin.
    engine::gfx::Point hitPoint;
    // The spot of the coin added last.
    CustomShape::Point lastPoint;

    // Puts up one coin at the next spot of the queue.
    void addBubble();

private:
    GoldenCoinView() = default;
    void build();
    void onPop(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event);
    void removeBurst();

    std::shared_ptr<engine::display::MovieClip> burst;
    // The coins put up so far, and each standing coin's number among them (for the trace).
    int coinsUp = 0;
    std::vector<int> numbers;
};

}  // namespace zumora
