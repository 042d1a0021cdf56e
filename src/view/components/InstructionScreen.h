#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Point.h"

namespace engine::anim {
class Timeline;
class Timer;
}  // namespace engine::anim
namespace engine::display {
class DisplayObjectContainer;
class Image;
}  // namespace engine::display

namespace zumora {

class BubbleView;

// The demonstration hand: a pointing finger that shows a child how to answer the first
// question of a mechanic, by wiggling beside a right bubble (the tap mechanics), carrying a
// bubble onto its partner (drag pairs) or onto its place on the number line. At most one
// demonstration runs at a time; all state is class-wide.
//
// The mechanic starts it with loop set, repeats it from its callback while loop is still set,
// and ends it on the child's first qualifying touch (loop cleared, popBubble(false, false); the
// number line passes putBack). The pause menu clears and sets loop; its exits call removeAll.
class InstructionScreen {
public:
    InstructionScreen() = delete;

    // The demo flag: while set, a demonstration repeats and the mechanics take their next
    // qualifying touch as its end.
    static inline bool loop = false;
    // The running pass of the hand; a new pass kills the old one.
    static inline std::shared_ptr<engine::anim::Timeline> timeline1;
    // Every hand picture made since the last start.
    static inline std::vector<std::shared_ptr<engine::display::Image>> handArr;

    // The tap demonstration on one bubble (at once), or with a second bubble the partner
    // demonstration (1000 ms later). Nothing unless loop is set. handShift moves the tap hand
    // from its usual place beside the bubble (display points), where a neighbour stands there.
    static void addDemoScreen(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                              const std::shared_ptr<BubbleView>& firstBubble,
                              const std::shared_ptr<BubbleView>& secondBubble = nullptr,
                              std::function<void()> callback = {}, engine::gfx::Point handShift = {});
    // The number-line demonstration (500 ms later, every other animation held meanwhile): the
    // bubble is carried onto the target point. The value plays no part in the drawing.
    static void addNumberLineDemoScreen(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                                        const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point target,
                                        const std::string& value, std::function<void()> callback = {});
    // Ends a pass (callBack set: the callback decides whether to repeat) or the whole
    // demonstration (callBack clear: hands removed, sequence killed, bubbles forgotten).
    // Moved bubbles go back home; with only one bubble, only when putBack is set.
    static void popBubble(bool putBack = false, bool callBack = true);
    // Removes every hand picture of the list.
    static void removeAll();

    // The hand on screen, if any.
    static std::shared_ptr<engine::display::Image> hand();
    // Forgets everything (a new run, or the play area's removal).
    static void reset();

private:
    static void startHandAnim1();
    static void startHandAnim2();
    static void startHandAnim3();
    static std::shared_ptr<engine::display::Image> newHand();
    static void startLater(double ms, void (*start)());
};

}  // namespace zumora
