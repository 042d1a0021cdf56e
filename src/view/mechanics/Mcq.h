#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "maths/Random.h"
#include "view/mechanics/MechanicView.h"

namespace zumora {

class InputPanel;

// Multiple choice: the question panel over a few bubbles; the child taps every right one.
//
// The bubbles arrive one step apart (150 ms, 300 ms in moving levels), in a row, scattered or
// rising by the question's mode; the answer time starts when the last one is placed, and
// taps count from one step later. A right tap pops the bubble for its share of the coins; a
// wrong one wobbles it. After the last right bubble everything goes and the question is done.
// The first question of the level's first multiple choice shows the demonstration hand on
// its first right bubble, until the first right tap.
class Mcq : public MechanicView {
public:
    static inline constexpr const char* NAME = "Mcq";
    // Milliseconds between two arrivals, and in moving levels.
    static inline double delay = 150;
    static inline constexpr double MOVING_DELAY = 300;
    // The hand starts this long after the last arrival.
    static inline constexpr double HAND_DELAY = 800;

    // Which slots the bubbles take.
    enum class Layout { Row, Scattered, Moving, Grid };

    static std::shared_ptr<Mcq> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }
    void removeAllBubbles() override;
    void remove() override;
    std::vector<std::shared_ptr<BubbleView>> bubbles() const override { return bubbleList; }

    // The layout chosen, its slots in design points, and the right bubbles found at layout.
    Layout layout() const { return chosen; }
    const std::vector<Random::Slot>& slots() const { return slotList; }
    int rightCount() const { return rightAtLayout; }
    // The bubble the hand demonstrates, if one was noted.
    std::shared_ptr<BubbleView> demoBubble() const { return demo.lock(); }

    // The layout of a question with n bubbles in the mode, in a moving level or not. A table
    // too small for n falls back to one that has room (the scattered slots, then the grid).
    static Layout layoutFor(const std::string& qmode, std::size_t n, bool moving);
    // The slots of the layout for n bubbles.
    static std::vector<Random::Slot> slotsFor(Layout layout, std::size_t n, bool compare);
    // What each right pop is worth with that many right bubbles (halves go up).
    static double coinsEach(int rightBubbles);

private:
    void build();
    void placeBubble(std::size_t index);
    void listenToBubbles();
    void onBubbleClick(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event);

    Layout chosen = Layout::Row;
    std::vector<Random::Slot> slotList;
    std::vector<std::shared_ptr<BubbleView>> bubbleList;
    std::shared_ptr<engine::display::DisplayObjectContainer> holder;
    std::shared_ptr<InputPanel> panel;
    std::weak_ptr<BubbleView> demo;
    std::string colour;  // the one colour of a row question; empty: by index
    double step = 150;
    int rightAtLayout = 0;
    bool listening = false;
};

}  // namespace zumora
