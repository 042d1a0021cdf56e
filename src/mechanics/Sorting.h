#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mechanics/CustomShape.h"
#include "mechanics/MechanicView.h"

namespace zumora {

// Sorting: the child pops every bubble in ascending order of its value (whole numbers,
// decimals, per cents, fractions, mixed numbers).
//
// All bubbles are there at once, each in a colour of its own: up to seven scattered and
// bobbing, more in a fixed block (in list order when the question asks "order"). The hand
// shows on every question 800 ms after layout, on a smallest bubble; the answer time starts at
// the first right tap. A tap on the value expected next pops it where it was touched, for a
// coin; any other tap wobbles the bubble. 100 ms after the last pop the view goes and the
// question is done.
class Sorting : public MechanicView {
public:
    static inline constexpr const char* NAME = "Sorting";
    // The hand starts this long after layout.
    static inline constexpr double HAND_DELAY = 800;
    // Milliseconds between the bob starts of two scattered bubbles.
    static inline constexpr double BOB_STEP = 150;
    // The pause between the last pop and the question's end.
    static inline constexpr double COMPLETE_DELAY = 100;
    // More bubbles than this take the fixed block instead of the scattered slots.
    static inline constexpr std::size_t MAX_SCATTERED = 7;

    static std::shared_ptr<Sorting> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }
    // Takes every bubble and the view itself off the screen.
    void removeAllBubbles() override;
    void remove() override;
    std::vector<std::shared_ptr<BubbleView>> bubbles() const override { return bubbleList; }
    // The texts of the bubbles still to pop, in the order they are expected.
    std::vector<std::string> wantedOrder() const override;

    // Whether the value is the one expected next; if so it is expected no more.
    bool checkAnswer(const std::string& value);
    // The values still expected, smallest first.
    const std::vector<double>& expected() const { return values; }
    std::shared_ptr<BubbleView> demoBubble() const { return demo.lock(); }

    // The block positions of n (more than seven) bubbles, in design points, row by row. A
    // count the fixed table has no full block for gets 4 rows that hold them all.
    static std::vector<CustomShape::Point> blockFor(std::size_t n);
    // The value a bubble's text stands for when it is checked: a plain number, a per cent or
    // a fraction or mixed number (NaN for anything else).
    static double readValue(const std::string& text);

private:
    void build();
    std::shared_ptr<BubbleView> selectRandomBubble(const std::string& value);
    void addPanel();
    void bubbleTouched(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event);
    void complete();

    std::vector<std::shared_ptr<BubbleView>> bubbleList;
    std::vector<double> values;
    std::shared_ptr<engine::display::DisplayObjectContainer> holder;
    std::weak_ptr<BubbleView> demo;
    // The answer time starts once per question, at the first right tap with the hand's flag set.
    bool timerStarted = false;
    bool done = false;
};

}  // namespace zumora
