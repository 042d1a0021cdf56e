#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TimerQueue.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/gfx/Point.h"
#include "view/display/StarEventHelper.h"

namespace zumora {

class BubbleView;
class QuestionVO;

// What a right pop is worth: the coins and the GPU-stage point they fly from. The payload of
// "onCorrectAns" and the body of "positiveFeedback".
struct FeedbackPayload {
    double coins = 0;
    engine::gfx::Point point;
};

// The base every answer mechanic builds on, and its whole contract with the question loop.
//
// A mechanic is made by its factory (registered by name, see MechanicViews) for one question.
// While it is made it clears what it showed, keeps the question in questionVO, adds the right
// pops the question needs to totalQues of the level (addNeededPops), lays out its bubbles and
// may start the demonstration hand. The loop then adds it to the top of the GPU stage.
//
// It reports to the loop only through the four answer events, dispatched on the classic stage
// with the helpers below, in this order within a question:
//   "startTimer"            once, when the answer time begins (no payload);
//   "onCorrectAns"          every right pop, with a FeedbackPayload;
//   "onWrongAns"            every wrong answer (no payload);
//   "ON_COMPLETE_QUESTION"  once, after the last needed right pop (no payload).
// A right pop that completes the question sends "onCorrectAns" and then, in the same
// dispatch, "ON_COMPLETE_QUESTION". Events of a question the loop already completed or
// skipped are ignored by it.
// Besides these, "bubblesPlaced" goes out once, when every bubble of the question stands at
// home (before any demonstration and whatever starts the answer time); the loop writes the
// question's trace line then, from bubbles(), dropPoint() and the line's ends and order below.
class MechanicView : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr std::string_view START_TIMER = "startTimer";
    static inline constexpr std::string_view ON_CORRECT_ANS = "onCorrectAns";
    static inline constexpr std::string_view ON_WRONG_ANS = "onWrongAns";
    static inline constexpr std::string_view ON_COMPLETE_QUESTION = "ON_COMPLETE_QUESTION";
    static inline constexpr std::string_view BUBBLES_PLACED = "bubblesPlaced";

    // The question it plays; the loop reads it when the question completes.
    std::shared_ptr<QuestionVO> questionVO;

    // The name of the mechanic, equal to the questions' mechanicType ("Mcq", "LinePop" ...).
    virtual std::string mechanicName() const = 0;

    // The second wrong answer in a row, while the loop is paused: show the hint, then call
    // back (which resumes play). No mechanic shows a hint: the default calls back at once.
    virtual void initHintView(std::function<void()> callback);
    // The third wrong answer in a row (the skip): take every remaining bubble off the screen,
    // with the panel, labels or line the mechanic shows.
    virtual void removeAllBubbles() = 0;
    // Takes everything off the view and stops its bubbles' animations; also empties the play
    // area's classic layer (clearMedView). Called at completion, at the play area's removal and,
    // for the number line, again on a skip and 0.7 s after completion: repeats must be harmless.
    virtual void remove() = 0;
    // The number line, hidden and shown with the view by pause and resume; none by default.
    virtual std::shared_ptr<engine::display::DisplayObject> numberLine() const { return nullptr; }
    // The bubbles on show, for the screen trace (values and positions); none by default.
    virtual std::vector<std::shared_ptr<BubbleView>> bubbles() const { return {}; }
    // The last needed right pop has been given: the question's completion follows (at once, or
    // after the mechanic's own moment), and nothing the child does can change its result.
    bool answered() const { return lastAnswerGiven; }
    // True once every bubble of the question stands at home ("bubblesPlaced" was sent).
    bool bubblesPlaced() const { return placed; }
    // For the trace, what a child must know beyond where the bubbles stand:
    // the number a drag judges the bubble by, if it judges by one;
    virtual std::optional<double> judgedBy(const BubbleView&) const { return std::nullopt; }
    // the stage point where letting the bubble go answers it right, if a drop answers it;
    virtual std::optional<engine::gfx::Point> dropPoint(const BubbleView&) const { return std::nullopt; }
    // the line's end texts and their stage points, if the question shows a number line;
    struct LineEnd {
        std::string text;
        engine::gfx::Point at;
    };
    virtual std::vector<LineEnd> lineEnds() const { return {}; }
    // the bubbles' texts in the order they must be popped, if the order matters.
    virtual std::vector<std::string> wantedOrder() const { return {}; }

    // The play area's layer on the classic display list (PlayAreaMediator::medView), hidden and
    // shown with the question's view; the views empty it when they are removed.
    static inline std::shared_ptr<engine::display::DisplayObjectContainer> medView;

    // The four answer events, dispatched on the classic stage (AppConstants::stage).
    static void sendStartTimer();
    static void sendCorrectAnswer(const FeedbackPayload& payload);
    static void sendWrongAnswer();
    static void sendCompleteQuestion();
    // "bubblesPlaced", once per view: every bubble stands at home.
    void sendBubblesPlaced();

protected:
    // Called by a mechanic at its last needed right pop, before it sends or schedules the
    // completion.
    void markAnswered() { lastAnswerGiven = true; }
    // Adds the right pops this question needs to totalQues of the registered LevelProxy.
    static void addNeededPops(double pops);
    // Empties the play area's classic layer.
    static void clearMedView();

    // What every mechanic does with its bubbles.
    // The arrival sound of the bubble placed index-th (the first five have one each; later
    // bubbles are silent, or repeat the fifth's sound when repeatLast is set).
    static void playArrivalSound(std::size_t index, bool repeatLast = false);
    // Stops the bubble's squash, bob, rise and every other animation on it.
    static void stopBubble(const std::shared_ptr<BubbleView>& bubble);
    // A right pop: the bubble stops and goes (disposed), with the burst and the pop sound at
    // the point (the caller takes it out of its list and sends the answer events).
    static void popBubble(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point at);
    // A wrong tap's wobble: from 1 up to the peak scale and back, 0.1 s each way.
    static void wobble(const std::shared_ptr<engine::display::DisplayObject>& object, double peak = 1.2);
    // The endless bob: 20 design points down over 1 s and back up over 1 s.
    static void startBob(const std::shared_ptr<engine::display::DisplayObject>& object);

    // Calls fn with the view ms later on the plain timers (which run through a pause), unless
    // the view is gone or cancelLater() came first. V is the calling view's own class.
    template <typename V, typename F>
    void later(double ms, F fn) {
        std::weak_ptr<V> view = std::static_pointer_cast<V>(self());
        engine::anim::TimerQueue::main()->delayedCall(
            ms,
            [view, fn] {
                if (auto alive = view.lock()) fn(*alive);
            },
            view);
    }
    // Calls judge(bubble, event) for every touch that begins on the bubble, while both live.
    template <typename V>
    void onTouchBegan(const std::shared_ptr<BubbleView>& bubble,
                      void (V::*judge)(const std::shared_ptr<BubbleView>&, engine::display::TouchEvent&)) {
        std::weak_ptr<V> view = std::static_pointer_cast<V>(self());
        std::weak_ptr<BubbleView> touched = bubble;
        StarEventHelper::addTouchEventListener(
            bubble, StarEventHelper::BEGAN, {view, [view, touched, judge](engine::display::TouchEvent& event) {
                                                 auto alive = view.lock();
                                                 auto target = touched.lock();
                                                 if (alive && target) ((*alive).*judge)(target, event);
                                             }});
    }
    // Puts the bubble on its home point, given in design points.
    static void placeHome(const std::shared_ptr<BubbleView>& bubble, double designX, double designY);
    // The child's qualifying touch while the hand's flag is set: the flag is cleared and the
    // hand stopped for good. True when the flag was set.
    static bool endDemo();
    // Stops every bubble of the list and takes it off (disposed); the list is left empty.
    static void takeOffBubbles(std::vector<std::shared_ptr<BubbleView>>& list);
    // What every remove() does: pending calls cancelled, removeAllBubbles(), every child
    // taken off (disposed) and the play area's classic layer emptied.
    void clearView();
    // Cancels every call the view left pending with later().
    void cancelLater();
    // The tap demonstration on the bubble, repeated while the hand's flag stays set; nothing
    // once the bubble is gone or the flag is clear.
    void showTapDemo(const std::weak_ptr<BubbleView>& bubble, engine::gfx::Point handShift = {});

private:
    bool lastAnswerGiven = false;
    bool placed = false;
};

// The mechanics the question loop can build, by mechanicType. The root registers the five at
// start-up; tests register their own.
class MechanicViews {
public:
    MechanicViews() = delete;
    using Factory = std::function<std::shared_ptr<MechanicView>(const std::shared_ptr<QuestionVO>& question)>;

    // Makes a mechanic available under its name; a later entry of the name replaces it.
    static void add(std::string_view mechanicType, Factory factory);
    // A new view of the question's mechanic, or null when no mechanic has that name.
    static std::shared_ptr<MechanicView> create(const std::shared_ptr<QuestionVO>& question);
    // Forgets every mechanic.
    static void clear();

private:
    static std::map<std::string, Factory, std::less<>>& factories();
};

}  // namespace zumora
