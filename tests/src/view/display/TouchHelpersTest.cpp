/*
 * Drives a button on a headless stage with scripted touches and checks when its handlers run and
 * how it scales while pressed. Each test registers handlers through StarEventHelper, tied to the
 * scope of a counting view, then sends touch samples with a frame after each one. Time is advanced
 * by hand, so a scale can be read only after its tween has been given time to finish. The counters
 * live in the view and the fixture reads them through references.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"
#include "view/display/StarEventHelper.h"

using zumora::StarEventHelper;

namespace {

// The view that owns the handlers: the behaviours are tied to its scope.
struct TapCounter : engine::display::ScopedContainer {
    // Two separate counters let a test register two handlers on one button and tell which of them
    // ran.
    void onTap(engine::display::TouchEvent&) { ++taps; }
    void onOther(engine::display::TouchEvent&) { ++others; }
    int taps = 0, others = 0;
};

// A 100 x 100 button at (200, 200) on the headless stage, and the touches a child makes.
class ButtonBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        holder = std::make_shared<engine::display::DisplayObjectContainer>();
        runner.stage()->addChild(holder);
        button = std::make_shared<engine::display::Quad>(100, 100, 0xFF0000);
        button->setX(200);
        button->setY(200);
        holder->addChild(button);
    }

    // One step of a touch: a sample, then a frame for it and the tweens.
    void touch(const char* phase, double x, double y) {
        runner.touch(phase, x, y);
        runner.frame();
    }
    // Gives the release tween time to end, so that the resting scale can be compared.
    void settle() { runner.advance(300); }

    engine::app::HeadlessRunner runner{1024, 768};
    std::shared_ptr<engine::display::DisplayObjectContainer> holder;
    std::shared_ptr<engine::display::Quad> button;
    std::shared_ptr<TapCounter> view = std::make_shared<TapCounter>();
    // Bound to the view's counters during construction, so view has to stay declared above these
    // two references.
    int& taps = view->taps;
    int& others = view->others;
};

struct PressCase {
    const char* name;
    std::vector<std::pair<double, double>> path;  // began at the first point, moved through the rest
    std::pair<double, double> release;
    int wantTaps;
};

TEST_F(ButtonBehaviour, PressTable) {
    const PressCase cases[] = {
        {"inside", {{250, 250}}, {255, 252}, 1},
        {"slid out, lifted outside", {{250, 250}, {450, 450}}, {450, 450}, 0},
        {"slid out and back in", {{250, 250}, {450, 450}, {260, 260}}, {260, 260}, 1},
    };
    for (const PressCase& c : cases) {
        // The rows share one button, so the count is reset here and the listener removed at the
        // end; otherwise a later row would also count the earlier rows' handlers.
        taps = 0;
        StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, view.get(), &TapCounter::onTap);
        touch("began", c.path[0].first, c.path[0].second);
        runner.advance(120);
        // The press takes 0.06 off the scale: 1 becomes 0.94.
        EXPECT_NEAR(button->scaleX(), 0.94, 1e-9) << c.name;
        // Starts at the second point because the first was used for "began"; the "inside" row
        // therefore sends no move.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            touch("moved", c.path[i].first, c.path[i].second);
            runner.advance(120);
        }
        touch("ended", c.release.first, c.release.second);
        settle();
        // What counts is where the touch is lifted, not whether it left on the way: (260, 260)
        // lies within 200 to 300 on both axes and taps, (450, 450) does not.
        EXPECT_EQ(taps, c.wantTaps) << c.name;
        EXPECT_NEAR(button->scaleX(), 1, 1e-9) << c.name;
        StarEventHelper::removeTouchEventListener(button, view.get(), &TapCounter::onTap);
    }
}

// From a resting scale of 0.5 the press must give 0.5 - 0.06 = 0.44, where a factor of 0.94 would
// give 0.47. At that scale the button covers 200 to 250, so both touch points lie inside it.
TEST_F(ButtonBehaviour, TheStepIsAbsoluteAndTheRestingScaleIsKept) {
    button->setScale(0.5);
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, view.get(), &TapCounter::onTap);
    touch("began", 210, 210);
    runner.advance(120);
    EXPECT_NEAR(button->scaleX(), 0.44, 1e-9);
    touch("ended", 225, 225);
    settle();
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(button->scaleX(), 0.5, 1e-9);
}

// The pivot moves to the centre at the first press; the button used to jump by that much.
TEST_F(ButtonBehaviour, RegressionFirstPressDoesNotMoveTheButton) {
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, view.get(), &TapCounter::onTap);
    // Measured in the holder's coordinates before and after a full press. The scale is back at 1
    // by then, so a pivot moved to the centre without adjusting x and y would show as a shift of
    // 50.
    auto before = button->getBounds(holder.get());
    touch("began", 250, 250);
    touch("ended", 250, 250);
    settle();
    auto after = button->getBounds(holder.get());
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST_F(ButtonBehaviour, InsideTestUsesTheButtonsOwnRectangleInAMovedScaledContainer) {
    holder->setX(100);
    holder->setScale(2);
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, view.get(), &TapCounter::onTap);
    // The holder maps the button's 200 to 300 onto 500 to 700 across and 400 to 600 down on the
    // stage. The touch at (600, 500) is its centre, yet lies outside the unscaled numbers.
    touch("began", 100 + 2 * 250, 2 * 250);
    touch("ended", 100 + 2 * 250, 2 * 250);
    settle();
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonBehaviour, EndPhaseFilterRunsWhereverTheTouchIsLifted) {
    StarEventHelper::addTouchEventListener(button, StarEventHelper::ENDED, view.get(), &TapCounter::onOther);
    touch("began", 250, 250);
    // Far outside the button, where a BUTTON handler would not count a tap. The single count also
    // shows that "began" and "moved" do not pass the filter.
    touch("moved", 900, 700);
    touch("ended", 900, 700);
    EXPECT_EQ(others, 1);
}

TEST_F(ButtonBehaviour, SameHandlerTwiceRunsTwiceAndOneRemovalTakesBoth) {
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BEGAN, view.get(), &TapCounter::onOther);
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BEGAN, view.get(), &TapCounter::onOther);
    // Registered for BEGAN, so taps counts touch starts here. It survives the removal of the other
    // handler and reaches 2 after the second touch, while others stays at 2.
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BEGAN, view.get(), &TapCounter::onTap);
    touch("began", 250, 250);
    touch("ended", 250, 250);
    EXPECT_EQ(others, 2);
    StarEventHelper::removeTouchEventListener(button, view.get(), &TapCounter::onOther);
    touch("began", 250, 250);
    touch("ended", 250, 250);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(taps, 2);
}

TEST_F(ButtonBehaviour, AHandlerThatDisposesItsButtonIsSafe) {
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON, view.get(), &TapCounter::onTap);
    // Added after the tap handler, and disposes the button while "ended" is being handled; the tap
    // must still be counted. The fixture's own pointer keeps the object alive, so isDisposed() can
    // be read, and settle() runs further frames after the disposal.
    StarEventHelper::addTouchEventListener(button, StarEventHelper::ENDED,
                                           {view->scope(), [this](engine::display::TouchEvent&) { button->removeFromParent(true); }});
    touch("began", 250, 250);
    touch("ended", 250, 250);
    settle();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(button->isDisposed());
}

}  // namespace
