/*
 * Replays straight drags through the shared swipe recogniser and checks which events a
 * GestureHelper sends for them. Each test creates a helper, listens for the four swipe types,
 * attaches recognisers to a bare container and then feeds a timed touch. Events are collected in
 * order, so both their number and their sequence are checked. The fixture's clock runs on from one
 * drag to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/SceneEvent.h"
#include "engine/input/SwipeGestures.h"
#include "view/display/GestureHelper.h"

using zumora::GestureHelper;

namespace {

class Swipes : public ::testing::Test {
protected:
    // The vector is captured by reference and has to outlive any swipe that can still reach the
    // helper. The type is captured by value, as the loop's string is gone by the time an event
    // arrives.
    void listen(const std::shared_ptr<GestureHelper>& helper, std::vector<std::string>& into) {
        for (auto name : {GestureHelper::SWIPE_LEFT, GestureHelper::SWIPE_RIGHT, GestureHelper::SWIPE_UP,
                          GestureHelper::SWIPE_DOWN}) {
            std::string type(name);
            helper->addEventListener(type, [&into, type](engine::display::Event&) { into.push_back(type); });
        }
    }
    // A touch from (x0, y0) moved by (dx, dy) in steps over ms milliseconds.
    void swipe(double dx, double dy, double ms, int steps = 10) {
        auto& gestures = engine::input::SwipeGestures::current();
        gestures.feed(0, "began", 300, 300, t);
        // Spreads the movement evenly over distance and time: swipe(-200, 0, 300) moves 20 to the
        // left every 30 ms. The last step already reaches the end point, so "ended" adds no
        // movement.
        for (int i = 1; i <= steps; ++i) gestures.feed(0, "moved", 300 + dx * i / steps, 300 + dy * i / steps, t + ms * i / steps);
        gestures.feed(0, "ended", 300 + dx, 300 + dy, t + ms);
        // Leaves a second between drags so that two in one test are separate gestures; after a 400
        // ms drag from 0 the next begins at 1400.
        t += ms + 1000;
    }
    std::shared_ptr<engine::display::DisplayObjectContainer> stage = std::make_shared<engine::display::DisplayObjectContainer>();
    double t = 0;
};

TEST_F(Swipes, TwoRecognisersOnTheStageReportOneSwipeOnce) {
    auto helper = GestureHelper::create();
    std::vector<std::string> seen;
    listen(helper, seen);
    helper->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
    helper->addSwipeGesture(stage, GestureHelper::SWIPE_RIGHT);
    swipe(-200, 0, 300);
    EXPECT_EQ(seen, (std::vector<std::string>{"SWIPE_LEFT"}));
}

// Attaching for SWIPE_LEFT does not filter the direction: a drag of 3 right and 160 down reports
// both of its axes, even the tiny one.
TEST_F(Swipes, ObliqueSwipeSendsTheHorizontalThenTheVerticalEvent) {
    auto helper = GestureHelper::create();
    std::vector<std::string> seen;
    listen(helper, seen);
    helper->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
    swipe(3, 160, 200);
    EXPECT_EQ(seen, (std::vector<std::string>{"SWIPE_RIGHT", "SWIPE_DOWN"}));
}

TEST_F(Swipes, SlowOrLongDragsAreNoSwipe) {
    auto helper = GestureHelper::create();
    std::vector<std::string> seen;
    listen(helper, seen);
    helper->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
    // This drag covers 0.25 units per ms and the next about 0.21, against 0.8 for the oblique
    // swipe that is accepted above.
    swipe(100, 0, 400);
    swipe(149, 0, 700, 30);
    EXPECT_TRUE(seen.empty());
}

// Each visit to a map once added two recognisers for good, and a screen long gone still got
// the swipes.
TEST_F(Swipes, RegressionAGoneScreensRecognisersAreDetached) {
    std::vector<std::string> oldSeen, newSeen;
    // Taken as a baseline, so the check does not depend on recognisers attached elsewhere.
    auto before = engine::input::SwipeGestures::current().attachedCount();
    {
        // Leaving this block drops the last reference to the helper while the stage lives on, so
        // only the helper's own end can detach the recognisers.
        auto old = GestureHelper::create();
        listen(old, oldSeen);
        old->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
        old->addSwipeGesture(stage, GestureHelper::SWIPE_RIGHT);
    }
    EXPECT_EQ(engine::input::SwipeGestures::current().attachedCount(), before);
    auto live = GestureHelper::create();
    listen(live, newSeen);
    live->addSwipeGesture(stage, GestureHelper::SWIPE_LEFT);
    swipe(250, 0, 200);
    EXPECT_TRUE(oldSeen.empty());
    EXPECT_EQ(newSeen, (std::vector<std::string>{"SWIPE_RIGHT"}));
}

}  // namespace
