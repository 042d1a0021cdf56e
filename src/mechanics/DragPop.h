#pragma once
#include <memory>
#include <string>
#include <vector>

#include "mechanics/CustomShape.h"
#include "mechanics/DragMechanic.h"

namespace zumora {

// Equal pairs: bubbles whose values come in equal pairs lie scattered; the child drags one
// onto another of the same value and both pop. A drop on a bubble of another value is a wrong
// answer and sends the dragged bubble home; a drop on empty space sends it home without one.
// When the last pair is gone the question is done.
class DragPop : public DragMechanic {
public:
    static inline constexpr const char* NAME = "DragPop";
    static inline constexpr double STEP_MS = 150;
    // The box the bubbles are scattered in (design units, from BOX_X, BOX_Y) and their spacing.
    static inline constexpr double BOX_WIDTH = 850;
    static inline constexpr double BOX_HEIGHT = 400;
    static inline constexpr double BOX_X = 120;
    static inline constexpr double BOX_Y = 300;
    static inline constexpr double MIN_DISTANCE = 150;
    // Two values closer than this are equal.
    static inline constexpr double EQUAL_WITHIN = 0.000001;
    // Design units taken off a bubble's width and height for its drop box.
    static inline constexpr double BOX_INSET = 70;

    static std::shared_ptr<DragPop> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }
    void removeAllBubbles() override;
    void remove() override;

    // The first bubble in placing order, other than the dragged one, whose drop box overlaps
    // the dragged bubble's; none when nothing lies under it.
    std::shared_ptr<BubbleView> detectCollison() const;
    // The pair the hand shows, if both were found.
    std::shared_ptr<BubbleView> demoFirst() const { return firstDemo.lock(); }
    std::shared_ptr<BubbleView> demoSecond() const { return secondDemo.lock(); }
    // The layout's points (design units inside the box).
    const std::vector<CustomShape::Point>& positions() const { return points; }

protected:
    std::shared_ptr<BubbleView> newBubble(std::size_t index) override;
    // The first bubble, and the first after it of the same value (to two decimals): the pair
    // the hand shows.
    void noteDemo(const std::shared_ptr<BubbleView>& bubble, std::size_t index) override;
    void addInstructionScreen() override;
    void stopHand() override;
    void onBubbleTouch(const std::shared_ptr<BubbleView>& bubble) override;
    void onDrop(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) override;

private:
    void build();

    std::vector<CustomShape::Point> points;
    std::shared_ptr<engine::display::DisplayObjectContainer> panel;
    std::weak_ptr<BubbleView> firstDemo, secondDemo;
    // Set while the first of the demo pair is known and its partner is still looked for.
    bool seekingPartner = false;
};

}  // namespace zumora
