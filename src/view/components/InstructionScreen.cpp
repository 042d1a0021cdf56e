#include "view/components/InstructionScreen.h"

#include <numbers>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/OwnedCall.h"
#include "engine/anim/Timer.h"
#include "engine/anim/TimerQueue.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"
#include "engine/core/RunState.h"

namespace zumora {

using engine::anim::Property;
using engine::anim::Tween;

namespace {

double H(double v) { return starHelper::getHDXPos(v); }
double V(double v) { return starHelper::getHDYPos(v); }

// The demonstration's objects are held weakly: a question's view and its bubbles may be
// disposed while a start is pending, and must not be kept alive or touched afterwards.
struct Demo {
    std::weak_ptr<engine::display::DisplayObjectContainer> parent;
    std::weak_ptr<BubbleView> first, second;
    std::optional<engine::gfx::Point> firstHome, secondHome;
    engine::gfx::Point lineTarget;
    engine::gfx::Point handShift;
    std::string value;
    // The mechanic's end-of-pass step, owned by the view: it never runs once the view is gone.
    engine::anim::OwnedCall<void()> callback;
    std::shared_ptr<engine::display::Image> hand;
    std::shared_ptr<engine::anim::Timer> pendingStart;
};

Demo& demo() {
    static Demo state;
    return state;
}

void putHome(const std::weak_ptr<BubbleView>& weak, const std::optional<engine::gfx::Point>& home) {
    auto bubble = weak.lock();
    if (!bubble || !home) return;
    engine::anim::Juggler::main().killTweensOf(std::static_pointer_cast<engine::display::DisplayObject>(bubble));
    bubble->setX(home->x);
    bubble->setY(home->y);
}

std::optional<engine::gfx::Point> homeOf(const std::shared_ptr<BubbleView>& bubble) {
    if (!bubble) return std::nullopt;
    return bubble->point;
}

// A tween of the target to the given values, not yet on any clock (the pass's timeline runs it).
template <typename T>
std::shared_ptr<Tween> to(const std::shared_ptr<T>& target, double seconds,
                          std::initializer_list<std::pair<Property, double>> values,
                          engine::anim::Ease ease = engine::anim::Easing::DEFAULT) {
    auto tween = Tween::create(target, seconds, ease);
    for (const auto& [property, value] : values) tween->animate(property, value);
    return tween;
}

// A pass that carries a bubble from its home to a point: the hand, centred on its middle, rises
// from startDy to liftedDy below the home, then hand and bubble travel together for 2 s while
// the hand fades to half.
std::shared_ptr<engine::anim::Timeline> carryPass(const std::shared_ptr<engine::display::Image>& finger,
                                                  const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point from,
                                                  engine::gfx::Point there, double startDy, double liftedDy) {
    starHelper::setPivot(finger);
    finger->setX(from.x);
    finger->setY(from.y + V(startDy));
    finger->setAlpha(1);
    auto sequence = engine::anim::Timeline::create();
    sequence->append(to(finger, 0.5, {{Property::Y, from.y + V(liftedDy)}}, engine::anim::Easing::backOut));
    sequence->append(
        to(finger, 2, {{Property::X, there.x}, {Property::Y, there.y + V(liftedDy)}, {Property::ALPHA, 0.5}}));
    sequence->add(to(bubble, 2, {{Property::X, there.x}, {Property::Y, there.y}}), 0.5);
    return sequence;
}

void startTimeline(const std::shared_ptr<engine::anim::Timeline>& sequence) {
    if (InstructionScreen::timeline1) InstructionScreen::timeline1->kill();
    // The pass belongs to the mechanic's view: it ends, without its end step, once the view is gone.
    sequence->tieTo(demo().parent);
    InstructionScreen::timeline1 = sequence;
    engine::anim::Juggler::main().add(sequence);
}

}  // namespace

void InstructionScreen::addDemoScreen(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                                      const std::shared_ptr<BubbleView>& firstBubble,
                                      const std::shared_ptr<BubbleView>& secondBubble,
                                      std::function<void()> callback, engine::gfx::Point handShift) {
    if (!loop || !parent || !firstBubble) return;
    Demo& d = demo();
    handArr.clear();
    d.handShift = handShift;
    d.parent = parent;
    d.first = firstBubble;
    d.second = secondBubble;
    d.callback = {parent, std::move(callback)};
    d.firstHome = homeOf(firstBubble);
    d.secondHome = homeOf(secondBubble);
    if (secondBubble) {
        startLater(1000, &InstructionScreen::startHandAnim2);
    } else {
        startHandAnim1();
    }
}

void InstructionScreen::addNumberLineDemoScreen(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                                                const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point target,
                                                const std::string& value, std::function<void()> callback) {
    if (!loop || !parent || !bubble) return;
    Demo& d = demo();
    handArr.clear();
    d.lineTarget = target;
    d.value = value;
    d.callback = {parent, std::move(callback)};
    d.parent = parent;
    d.first = bubble;
    d.second.reset();
    d.secondHome.reset();
    parent->addChild(bubble);  // to the top of the view, and a direct child of it from now on
    d.firstHome = homeOf(bubble);
    engine::anim::Juggler::main().pauseAll();
    startLater(500, &InstructionScreen::startHandAnim3);
}

void InstructionScreen::startLater(double ms, void (*start)()) {
    Demo& d = demo();
    if (d.pendingStart) d.pendingStart->stop();
    // A plain timer, so a pause does not hold it: a start that falls inside a pause finds loop
    // clear and draws nothing. It belongs to the mechanic's view and goes with it.
    d.pendingStart = engine::anim::TimerQueue::main()->delayedCall(ms, start, d.parent);
}

std::shared_ptr<engine::display::Image> InstructionScreen::newHand() {
    Demo& d = demo();
    auto parent = d.parent.lock();
    if (!parent) return nullptr;
    if (d.hand) starHelper::remove(d.hand);
    d.hand = starHelper::getImage("finger0000", "SplashScreenAssets");
    parent->addChild(d.hand);
    handArr.push_back(d.hand);
    return d.hand;
}

void InstructionScreen::startHandAnim1() {
    Demo& d = demo();
    auto bubble = d.first.lock();
    if (!bubble) return;
    auto finger = newHand();
    if (!finger) return;
    finger->setTouchable(false);
    finger->setRotation(std::numbers::pi / 2);
    const double x = bubble->x() - H(80) + d.handShift.x;
    finger->setX(x);
    finger->setY(bubble->y() - V(60) + d.handShift.y);
    finger->setAlpha(0.8);
    auto sequence = engine::anim::Timeline::create();
    for (int wiggle = 0; wiggle < 2; ++wiggle) {
        sequence->append(to(finger, 0.6, {{Property::X, x + H(30)}}));
        sequence->append(to(finger, 0.6, {{Property::X, x}}));
    }
    sequence->onComplete([] { popBubble(); });
    startTimeline(sequence);
}

void InstructionScreen::startHandAnim2() {
    if (!loop) return;
    Demo& d = demo();
    auto first = d.first.lock();
    if (!first || !d.firstHome || !d.secondHome) return;
    auto finger = newHand();
    if (!finger) return;
    finger->setTouchable(false);
    auto sequence = carryPass(finger, first, *d.firstHome, *d.secondHome, 120, 100);
    sequence->onComplete([] { popBubble(); });
    startTimeline(sequence);
}

void InstructionScreen::startHandAnim3() {
    if (!loop) return;
    Demo& d = demo();
    auto bubble = d.first.lock();
    if (!bubble || !d.firstHome) return;
    auto finger = newHand();
    if (!finger) return;
    // Left touchable: a touch on the hand does not reach the bubble beneath it.
    auto sequence = carryPass(finger, bubble, *d.firstHome, d.lineTarget, 100, 90);
    // The bubble's rest on the line is part of the pass, so the pause menu holds it too.
    sequence->append(engine::anim::DelayedCall::create(0.6, [] {}), 0);
    sequence->onComplete([] { popBubble(true, true); });
    startTimeline(sequence);
}

void InstructionScreen::popBubble(bool putBack, bool callBack) {
    Demo& d = demo();
    if (!d.first.expired() && !d.second.expired()) {
        putHome(d.first, d.firstHome);
        putHome(d.second, d.secondHome);
    } else if (putBack) {
        putHome(d.first, d.firstHome);
    }
    engine::anim::Juggler::main().resumeAll();
    if (callBack) {
        auto run = d.callback;  // the step may start the next pass, which replaces it
        run();
        return;
    }
    removeAll();
    if (timeline1) timeline1->kill();
    timeline1.reset();
    if (d.hand) starHelper::remove(d.hand);
    d.hand.reset();
    if (d.pendingStart) d.pendingStart->stop();
    d.pendingStart.reset();
    // Stopped for good: no later pass or skip may reach these bubbles again.
    d.first.reset();
    d.second.reset();
    d.firstHome.reset();
    d.secondHome.reset();
    d.callback = {};
}

void InstructionScreen::removeAll() {
    for (auto& picture : handArr) starHelper::remove(picture);
    handArr.clear();
}

std::shared_ptr<engine::display::Image> InstructionScreen::hand() { return demo().hand; }

void InstructionScreen::reset() {
    loop = false;
    popBubble(false, false);
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("InstructionScreen", engine::core::RunState::Depth::Game, [] {
        InstructionScreen::reset();
        if (demo().pendingStart) demo().pendingStart->stop();
        demo() = Demo();
        InstructionScreen::timeline1.reset();
        InstructionScreen::handArr.clear();
    });
}  // namespace

}  // namespace zumora
