/*
 * Layers the bar's pictures and runs two independent timers against them. Starting a question
 * launches a three-tick timer together with a linear tween on the bar's vertical scale; the ticks
 * lower the bonus position and the third one slides the view away. The countdown ticks once a
 * second, writes to the same text field and dispatches an event when it ends. The bonus position
 * and the remaining seconds are static, so all instances share them and they outlive a view, while
 * the timers and the tween belong to one view.
 */
#include "view/components/TimeBarView.h"

#include <charconv>

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "view/display/starHelper.h"
#include "engine/core/RunState.h"

namespace zumora {

using engine::anim::Property;

namespace {

constexpr const char* ATLAS = "SplashScreenAssets";
// A drain at least this long is slow steady motion.
constexpr double SLOW_DRAIN_SECONDS = 10;
double H(double v) { return starHelper::getHDXPos(v); }
engine::anim::Juggler& clock() { return engine::anim::Juggler::main(); }

}  // namespace

std::shared_ptr<TimeBarView> TimeBarView::create() {
    auto view = std::make_shared<TimeBarView>();
    view->build();
    return view;
}

TimeBarView::TimeBarView() { setTouchable(false); }

void TimeBarView::build() {
    // The back panel is drawn on the frame's own square, so it stands where the frame does.
    auto back = starHelper::getImage("timeBarbackBG0000", ATLAS);
    back->setX(-H(65));
    back->setY(-H(5));
    addChild(back);
    // Added between the back panel and the frame. The scale is changed on this holder, not on the
    // picture inside it.
    barHolder = std::make_shared<engine::display::DisplayObjectContainer>();
    auto bar = starHelper::getImage("timeBar0000", ATLAS);
    barHolder->addChild(bar);
    // Pivot at the bottom-left corner, so a lower vertical scale shortens the bar from the top.
    barHolder->setPivotY(bar->height());
    barHolder->setX(H(15));
    barHolder->setY(H(296));
    addChild(barHolder);
    auto frame = starHelper::getImage("timeBarBG0000", ATLAS);
    frame->setX(-H(65));
    frame->setY(-H(5));
    addChild(frame);
    text = starHelper::getTextField(110, 64, "0", 35, "casual");
    text->setColor(0x000000);
    text->setX(H(40));
    text->setY(H(45));
    addChild(text);
}

int TimeBarView::seconds(std::string_view quesTime) {
    int n = 0;
    auto [end, error] = std::from_chars(quesTime.data(), quesTime.data() + quesTime.size(), n);
    // The whole text must be one number: "30" gives 30, while "30s", "-5", an empty text or a
    // value too large for an int gives 0.
    if (error != std::errc{} || end != quesTime.data() + quesTime.size() || n <= 0) return 0;
    return n;
}

int TimeBarView::getQuestionCoins() {
    // A position outside 1 to 3 earns nothing.
    return questionTimerPos >= 1 && questionTimerPos <= 3 ? questionTimerPos : 0;
}

void TimeBarView::setPos(double x, double y) {
    setX(starHelper::getXPos(x));
    setY(starHelper::getYPos(y));
}

double TimeBarView::barScale() const { return barHolder ? barHolder->scaleY() : 0; }

void TimeBarView::showNumber(int n) {
    if (text) text->setText(std::to_string(n));
}

void TimeBarView::startQuestionTimer(int n) {
    showNumber(n);
    clock().tween(self(), 0.1, engine::anim::Easing::backOut)->animate(Property::ALPHA, 1);
    // An old timer left running would go on lowering the same static position.
    if (thirds) thirds->stop();
    if (n <= 0) {
        // No time to share out: the bonus is 0 at once and the bar goes, as when time runs out.
        thirds.reset();
        stopDrain();
        questionTimerComplete();
        return;
    }
    // Three equal intervals in milliseconds: 30 seconds give ticks at 10000, 20000 and 30000,
    // taking the position from 3 to 2, 1 and 0.
    thirds = engine::anim::Timer::create(1000.0 * n / 3, 3);
    thirds->setOwner(self());
    std::weak_ptr<TimeBarView> weak = std::static_pointer_cast<TimeBarView>(self());
    thirds->addTickListener(
        [weak] {
            --questionTimerPos;
            auto view = weak.lock();
            if (view && view->thirds && view->thirds->currentCount() >= 3) view->questionTimerComplete();
        },
        self());
    // Set before the timer starts, so that the first tick counts down from 3.
    questionTimerPos = 3;
    drainTo0(n);
    thirds->start();
}

void TimeBarView::questionTimerComplete() {
    questionTimerPos = 0;
    slideAway(true);
}

void TimeBarView::slideAway(bool fade) {
    std::weak_ptr<DisplayObject> weak = self();
    auto slide = clock().tween(self(), 0.5);
    // The target is relative to where the view stands now.
    slide->animate(Property::X, x() - H(100));
    if (fade) slide->animate(Property::ALPHA, 0);
    // The weak reference lets the callback do nothing if the view is gone before the slide ends.
    slide->onComplete([weak] {
        if (auto view = weak.lock()) view->setVisible(false);
    });
}

void TimeBarView::startTimer(int n) {
    // levelTime keeps the full duration for resetTimer, while timeRemaining is counted down.
    levelTime = timeRemaining = n;
    showNumber(n);
    if (countdown) countdown->stop();
    // With n at 0 or below the pointer stays null, so the stop, resume and reset methods skip the
    // countdown.
    countdown.reset();
    if (n <= 0) return;
    countdown = engine::anim::Timer::create(1000, n);
    countdown->setOwner(self());
    std::weak_ptr<TimeBarView> weak = std::static_pointer_cast<TimeBarView>(self());
    countdown->addTickListener(
        [weak] {
            --timeRemaining;
            if (auto view = weak.lock()) view->showNumber(timeRemaining);
        },
        self());
    countdown->addCompleteListener(
        [weak] {
            auto view = weak.lock();
            if (!view) return;
            view->showNumber(0);
            view->dispatchEventWith(std::string(TIMER_FINISHED));
        },
        self());
    countdown->start();
}

void TimeBarView::stopQuestionTimer() {
    if (!thirds) return;
    thirds->stop();
    // Paused and not killed, so that resuming continues from the scale reached.
    if (drain) drain->pause();
}

void TimeBarView::resumeQuestionTimer() {
    if (!thirds) return;
    thirds->start();
    if (drain) drain->resume();
}

void TimeBarView::stopTimer() {
    if (countdown) countdown->stop();
    stopQuestionTimer();
}

void TimeBarView::resumeTimer() {
    if (countdown) countdown->start();
    resumeQuestionTimer();
}

void TimeBarView::resetTimer() {
    if (countdown) {
        countdown->reset();
        showNumber(levelTime);
    }
    resetQuestionTimer(0);
}

void TimeBarView::resetQuestionTimer(int n) {
    if (thirds) thirds->reset();
    stopDrain();
    if (barHolder) barHolder->setScaleY(1);
    showNumber(n);
}

void TimeBarView::exhaustQuestionTimer() {
    stopDrain();
    // The tween sets out from the current scale: a bar at 0.4 goes from 0.4 to 0 in 0.8 seconds.
    drainTo0(0.8);
}

void TimeBarView::removeTimer() { slideAway(false); }

void TimeBarView::drainTo0(double secondsToEmpty) {
    // Only one drain may drive the scale, so the previous one is killed first.
    stopDrain();
    if (!barHolder) return;
    drain = clock().tween(barHolder, secondsToEmpty, engine::anim::Easing::linear);
    // Drained over the question's time, the bar moves less than a pixel a frame: ambient
    // motion. Emptied at the end, it is not.
    drain->animate(Property::SCALE_Y, 0).markAmbient(secondsToEmpty >= SLOW_DRAIN_SECONDS);
}

void TimeBarView::stopDrain() {
    if (drain) drain->kill();
    drain.reset();
}

namespace {
// The variable exists only so that its initialiser registers the reset; the statics would
// otherwise carry over into the next run.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("TimeBarView", engine::core::RunState::Depth::Game, [] {
        TimeBarView::questionTimerPos = 0;
        TimeBarView::timeRemaining = 0;
    });
}  // namespace

}  // namespace zumora
