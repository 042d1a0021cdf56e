#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mechanics/SlotMechanic.h"

namespace zumora {

// Skip counting: the panel states a rule (odd, even, multiples, factors, primes) and the child
// taps every bubble of a grid or a scatter of numbers that fits it.
//
// A grid question shows all its bubbles at once; a scattered one places them one step apart
// after a short wait (none in the "Prime" level). The whole holder bobs. The hand shows on every
// question, 800 ms after the last bubble, on its first right bubble; the answer time starts at
// the first right tap. Every right pop is worth one coin; the last one completes the question.
class SkipCounting : public SlotMechanic {
public:
    static inline constexpr const char* NAME = "SkipCounting";
    // Milliseconds between two arrivals, and in moving levels.
    static inline double delay = 150;
    static inline constexpr double MOVING_DELAY = 300;
    // The wait before a scattered question's first bubble, except in the level named below.
    static inline constexpr double START_DELAY = 800;
    static inline constexpr const char* NO_WAIT_LEVEL = "Prime";
    // The hand starts this long after the last arrival.
    static inline constexpr double HAND_DELAY = 800;
    // How much lower the hand stands in the grid than beside a lone bubble (display points).
    static inline constexpr double GRID_HAND_DROP = 80;
    // Design y of the question panel.
    static inline constexpr double PANEL_Y = 720;

    static std::shared_ptr<SkipCounting> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }
    // The container the bubbles bob in.
    std::shared_ptr<engine::display::DisplayObjectContainer> bubbleHolder() const { return holder; }

    // The layout of a question with n bubbles and that ordering, in a moving level or not; a
    // scatter too small for n falls back to the grid.
    static Layout layoutFor(const std::string& ordering, std::size_t n, bool moving);

private:
    void build();
    void placeBubble(std::size_t index);
    void onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event);

    // The answer time starts once per question, at the first right tap with the hand's flag set.
    bool timerStarted = false;
};

}  // namespace zumora
