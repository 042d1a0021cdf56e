#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mechanics/SlotMechanic.h"

namespace zumora {

// Multiple choice: the question panel over a few bubbles; the child taps every right one.
//
// The bubbles arrive one step apart (150 ms, 300 ms in moving levels), in a row, scattered or
// rising by the question's mode; the answer time starts when the last one is placed, and
// taps count from one step later. A right tap pops the bubble for its share of the coins; a
// wrong one wobbles it. After the last right bubble everything goes and the question is done.
// The first question of the level's first multiple choice shows the demonstration hand on
// its first right bubble, until the first right tap.
class Mcq : public SlotMechanic {
public:
    static inline constexpr const char* NAME = "Mcq";
    // Milliseconds between two arrivals, and in moving levels.
    static inline double delay = 150;
    static inline constexpr double MOVING_DELAY = 300;
    // The hand starts this long after the last arrival.
    static inline constexpr double HAND_DELAY = 800;

    static std::shared_ptr<Mcq> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }

    // The layout of a question with n bubbles in the mode, in a moving level or not. A table
    // too small for n falls back to one that has room (the scattered slots, then the grid).
    static Layout layoutFor(const std::string& qmode, std::size_t n, bool moving);
    // What each right pop is worth with that many right bubbles (halves go up).
    static double coinsEach(int rightBubbles);

private:
    void build();
    void placeBubble(std::size_t index);
    void listenToBubbles();
    void onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event);

    std::string colour;  // the one colour of a row question; empty: by index
    double step = 150;
    bool listening = false;
};

}  // namespace zumora
