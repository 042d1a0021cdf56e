#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Point.h"
#include "mechanics/MechanicView.h"

namespace engine::anim {
class Tween;
}  // namespace engine::anim
namespace engine::display {
class Touch;
class TouchEvent;
}  // namespace engine::display

namespace zumora {

// What the two drag mechanics (the number line and the equal pairs) share: the child drags
// one bubble at a time with one finger; the view judges where it is let go. A bubble let go
// where nothing is judged, or judged wrong, flies home and bobs again.
//
// The answer time starts once per question: when the last bubble is placed, or, on the first
// question of the mechanic with the demonstration on, at the child's first touch on a bubble,
// which also stops the hand and holds every other animation until the finger lifts.
class DragMechanic : public MechanicView {
public:
    // Seconds of a bubble's flight home.
    static inline constexpr double FLIGHT_SECONDS = 0.3;
    // The most bubbles one question shows; more are left out (logged).
    static inline constexpr std::size_t MAX_BUBBLES = 48;
    // The demonstration starts this long after the last bubble is placed.
    static inline constexpr double HAND_DELAY = 1000;

    std::vector<std::shared_ptr<BubbleView>> bubbles() const override { return bubbleList; }
    std::optional<double> judgedBy(const BubbleView& bubble) const override { return valueOf(bubble); }
    // The bubble under the child's finger, if any.
    std::shared_ptr<BubbleView> draggedBubble() const { return dragged; }
    // True once this question's answer time has started.
    bool answerTimeStarted() const { return timerStarted; }

    // The number a drag mechanic judges a bubble by: its evaluation text when it has one, else
    // its value text.
    static double valueOf(const BubbleView& bubble);

protected:
    // Empties the lists and starts listening to the view's touches.
    void startLayout();
    // The bubbles the question may show (at most MAX_BUBBLES).
    std::size_t bubbleCount() const;
    // Places the bubble index-th at firstMs + index x stepMs, for every bubble: it is made by
    // newBubble, then sized to its text, put in the holder bobbing and added to the list; the
    // bubbles placed while the hand's flag is set go to noteDemo. After the last one: the
    // demonstration when the level asks for it on this mechanic's first question (loop set,
    // addInstructionScreen HAND_DELAY later), else the answer time starts.
    void scheduleBubbles(double firstMs, double stepMs);
    // The question's bubble index-th, after its arrival sound, at home; none when it has no place.
    virtual std::shared_ptr<BubbleView> newBubble(std::size_t index) = 0;
    virtual void noteDemo(const std::shared_ptr<BubbleView>& bubble, std::size_t index) = 0;
    virtual void addInstructionScreen() = 0;
    // What the hand calls back after each pass: the next pass at once, while the view lives
    // and the demonstration goes on.
    std::function<void()> afterDemoPass();
    // Stops the hand for good (the child's first touch, or the view's removal).
    virtual void stopHand() = 0;
    // The panel with the instruction text at design x, y; the caller animates it.
    std::shared_ptr<engine::display::DisplayObjectContainer> addPanel(const std::string& text, double x, double y,
                                                                      std::shared_ptr<engine::display::DisplayObjectContainer>& textHolder);

    // A touch began on the bubble: it becomes the dragged one. The subclass may lift it.
    virtual void onBubbleTouch(const std::shared_ptr<BubbleView>& bubble);
    // The dragged bubble followed the finger.
    virtual void onDragMoved(const std::shared_ptr<BubbleView>& bubble);
    // The finger lifted at the stage point: judge the drop (flyHome for no answer or a wrong one).
    virtual void onDrop(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) = 0;

    // The bubble flies home in FLIGHT_SECONDS with a strong ease-out, then bobs again.
    void flyHome(const std::shared_ptr<BubbleView>& bubble);
    // A right drop: the bubble leaves the list and pops at the stage point, its home from then on.
    void popAt(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point);
    // A right drop counted: the question has pops right bubbles fewer, and "onCorrectAns" goes
    // out with a coin from the point. True when no right bubble is left.
    bool countRightDrop(int pops, engine::gfx::Point point);
    // Stops the bubble's squash, bob and flights and takes it off the view for good.
    void takeOff(const std::shared_ptr<BubbleView>& bubble);
    // Every remaining bubble taken off; no drag goes on.
    void takeOffAll();
    // What remove does besides clearView: the hand of this view is stopped and animations it
    // held for a drag are released.
    void releaseDrag();
    void beginAnswerTime();

    std::vector<std::shared_ptr<BubbleView>> bubbleList;
    std::shared_ptr<engine::display::DisplayObjectContainer> holder;
    std::shared_ptr<BubbleView> dragged;
    // True while this view's demonstration may run (it set the flag).
    bool demoOwner = false;

private:
    void placeBubble(std::size_t index);
    void afterLastBubble();
    // Out of the list (and no longer the dragged bubble).
    void forget(const std::shared_ptr<BubbleView>& bubble);
    void onTouch(engine::display::TouchEvent& event);
    void endDrag(const engine::display::Touch& touch);

    // Flights home under way; grabbing a flying bubble ends its flight.
    struct Flight {
        std::weak_ptr<BubbleView> bubble;
        std::weak_ptr<engine::anim::Tween> tween;
    };
    std::vector<Flight> flights;
    int dragTouch = -1;
    bool holdingAnimations = false;
    bool timerStarted = false;
    bool listening = false;
};

}  // namespace zumora
