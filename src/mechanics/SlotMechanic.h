#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "maths/Random.h"
#include "mechanics/MechanicView.h"

namespace zumora {

class InputPanel;

// What multiple choice and skip counting share: the question's panel over bubbles that arrive
// in the slots of a layout, each judged right or wrong by the question as the layout starts.
// The child taps them where they stand: a wrong one wobbles, a right one pops at its home, and
// after the last right one everything goes and the question is done.
class SlotMechanic : public MechanicView {
public:
    // Which slots the bubbles take.
    enum class Layout { Row, Scattered, Moving, Grid };

    void removeAllBubbles() override;
    void remove() override;
    std::vector<std::shared_ptr<BubbleView>> bubbles() const override { return bubbleList; }

    // The layout chosen, its slots in design points, and the right bubbles found at layout.
    Layout layout() const { return chosen; }
    const std::vector<Random::Slot>& slots() const { return slotList; }
    int rightCount() const { return rightAtLayout; }
    // The bubble the hand demonstrates, if one was noted.
    std::shared_ptr<BubbleView> demoBubble() const { return demo.lock(); }

    // The slots of the layout for n bubbles (a row of a "Compare" question has three).
    static std::vector<Random::Slot> slotsFor(Layout layout, std::size_t n, bool compare = false);

protected:
    // An empty holder for the bubbles, and every bubble of the question judged by it: the right
    // ones are counted (noOfCorrectAns, rightCount) and added to the level's needed pops.
    void startLayout();
    // The question's bubble index-th, after its arrival sound, in the colour: named
    // "bubble<index>", at home on its slot (the last slot for any beyond), its text taking no
    // touch, in the holder and the list. None once the layout is gone.
    std::shared_ptr<BubbleView> placeInSlot(std::size_t index, const std::string& colour);
    // The question's panel on the view; it takes no touch.
    void addQuestionPanel();
    // A touch began on a bubble of the list: true when it is right (the caller pops it). A wrong
    // one wobbles and is a wrong answer; a bubble already popped (a second finger in the same
    // touch) is not judged again.
    bool tappedRight(const std::shared_ptr<BubbleView>& bubble);
    // A right tap, judged where the bubble stands (its home point): it pops there and leaves the
    // list, the question has one right bubble fewer, "onCorrectAns" goes out with the coins,
    // and after the last right bubble everything is taken off (removeAllBubbles) and
    // "ON_COMPLETE_QUESTION" follows.
    void popRightAtHome(const std::shared_ptr<BubbleView>& bubble, double coins);

    Layout chosen = Layout::Row;
    std::vector<Random::Slot> slotList;
    std::vector<std::shared_ptr<BubbleView>> bubbleList;
    std::shared_ptr<engine::display::DisplayObjectContainer> holder;
    std::shared_ptr<InputPanel> panel;
    std::weak_ptr<BubbleView> demo;

private:
    int rightAtLayout = 0;
};

}  // namespace zumora
