#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maths/Random.h"
#include "mechanics/DragMechanic.h"

namespace zumora {

class BubGuide;
class Guide;
class Numberline;

// The number line: a line across the lower screen with its end values and tick labels; the
// child drags each bubble onto the place of its value. A right drop pops the bubble and pins
// a label with its text on the line; a wrong drop, below the line's height, sends it home as
// a wrong answer; a drop higher up sends it home without one. One second after the last right
// drop the question is done (the pinned labels stay until then).
class LinePop : public DragMechanic {
public:
    static inline constexpr const char* NAME = "LinePop";
    // Milliseconds before the first bubble, and between two.
    static inline constexpr double FIRST_BUBBLE_MS = 650;
    static inline constexpr double STEP_MS = 150;
    // Milliseconds from the last right drop to the end of the question.
    static inline constexpr double COMPLETE_DELAY = 1000;
    // Design y above which a bubble let go is not judged (it must be lower, y greater).
    static inline constexpr double DROP_LINE_Y = 540;
    // The drop zone around a value's place: design half-width, top and height.
    static inline constexpr double ZONE_HALF_WIDTH = 3.5;
    static inline constexpr double ZONE_TOP = 570;
    static inline constexpr double ZONE_HEIGHT = 160;

    static std::shared_ptr<LinePop> create(const std::shared_ptr<QuestionVO>& question);

    std::string mechanicName() const override { return NAME; }
    void removeAllBubbles() override;
    void remove() override;
    std::shared_ptr<engine::display::DisplayObject> numberLine() const override;
    // The middle of the bubble's drop zone on the line, when its value has a place.
    std::optional<engine::gfx::Point> dropPoint(const BubbleView& bubble) const override;
    // The two end labels where they stand on the line.
    std::vector<LineEnd> lineEnds() const override;

    // Pins a label of text at display x (design y 610); with popIn, its text jumps in large.
    std::shared_ptr<Guide> addGuide(double x, const std::string& text, bool popIn,
                                    const std::optional<std::string>& bubbleText = std::nullopt);
    // The display x of a value's place on this question's line, before the aspect shift; none
    // when the value or the line's ends do not read as numbers, or the ends are equal.
    std::optional<double> lineX(double value) const;
    // The stage rectangle a bubble of that value must touch to be right, if it has a place.
    std::optional<engine::gfx::Rectangle> dropZone(double value) const;
    // The ring shown under a bubble dragged low (on the GPU stage only meanwhile).
    const std::shared_ptr<BubGuide>& marker() const { return bubGuide; }
    // The bubble the hand carries, if one was noted.
    std::shared_ptr<BubbleView> demoBubble() const { return demo.lock(); }
    // The slots the bubbles take (design points, before the lift).
    const std::vector<Random::Slot>& slots() const { return slotList; }

protected:
    std::shared_ptr<BubbleView> newBubble(std::size_t index) override;
    // The first bubble: the one the hand carries.
    void noteDemo(const std::shared_ptr<BubbleView>& bubble, std::size_t index) override;
    void addInstructionScreen() override;
    void stopHand() override;
    void onDragMoved(const std::shared_ptr<BubbleView>& bubble) override;
    void onDrop(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) override;

private:
    void build();
    void addEndLabels();
    void hideMarker();
    bool lineReads() const;
    // Takes the labels of the label table that stand on this view off it.
    void removeOwnGuides();

    std::shared_ptr<Numberline> line;
    std::shared_ptr<BubGuide> bubGuide;
    std::shared_ptr<engine::display::DisplayObjectContainer> panel;
    std::weak_ptr<BubbleView> demo;
    std::vector<Random::Slot> slotList;
    double liftY = 200;
};

}  // namespace zumora
