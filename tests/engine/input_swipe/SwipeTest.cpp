/*
 * Drives swipe recognisers with touches whose positions and times are given by hand. A recogniser
 * is attached to a target with settings and a handler, and feed() takes it from Possible to
 * Recognized or Failed as the finger moves; the handler runs on a move, without waiting for the
 * release. The caller must hold the pointer that attach() returns, or the recogniser is gone. The
 * last test sends the same kind of touch through TouchInput instead, timed by a manual clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SwipeGestures.h"

using engine::input::SwipeGestures;
using engine::input::SwipeRecognizer;
using engine::input::SwipeSettings;

namespace {

struct Step {
    double x, y, t;
};

// The cases bracket the limits. Going 150 px in 500 ms is only 0.3 px/ms but counts by distance,
// while 100 px in 400 ms is too short and too slow. Going 100 px in 40 ms, or 2.5 px/ms, counts by
// speed. Moving 15 px in 1 ms is faster still but stays inside the 20 px slop.
struct ThresholdCase {
    const char* label;
    std::vector<Step> moves;  // after a touch-down at (500, 400) at t = 0
    bool recognised;
};

class SwipeThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(SwipeThresholds, RecognisesByDistanceOrSpeedBeyondTheSlop) {
    SwipeGestures gestures;  // at 252 dpi: 20 px slop
    int stage = 0;
    std::vector<std::pair<double, double>> seen;
    // Unused by name, yet it must live through the feeds, since it owns the recogniser.
    auto r = gestures.attach(&stage, SwipeSettings{}, [&](double dx, double dy) { seen.emplace_back(dx, dy); });
    gestures.feed(0, "began", 500, 400, 0);
    for (const Step& s : GetParam().moves) gestures.feed(0, "moved", s.x, s.y, s.t);
    // The release carries position and time 0, far from the touch-down, and must not count as a
    // movement: the slow drag would otherwise have gone beyond 600 px.
    gestures.feed(0, "ended", 0, 0, 0);
    EXPECT_EQ(seen.size(), GetParam().recognised ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Swipe, SwipeThresholds,
    ::testing::Values(
        ThresholdCase{"LongSlowSwipeByDistance", {{600, 400, 200}, {700, 400, 300}}, true},
        ThresholdCase{"SlowShortDragIsNoSwipe", {{550, 400, 200}, {600, 400, 400}}, false},
        ThresholdCase{"FastShortFlickBySpeed", {{600, 400, 40}}, true},
        ThresholdCase{"FastButWithinTheSlop", {{515, 400, 1}, {500, 415, 2}}, false},
        ThresholdCase{"JustBeyondTheSlopAndFast", {{525, 400, 5}}, true},
        ThresholdCase{"DistanceReachedAtExactly500ms", {{650, 400, 500}}, true},
        ThresholdCase{"HeldPast500msFailsForGood",
                      {{540, 400, 200}, {580, 400, 501}, {800, 400, 510}, {900, 400, 520}}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The slop is 20 * dpi / 252, rounded: 96 dpi gives 7.6, so 8, and 326 dpi gives 25.9, so 26. A
// density of 0 falls back to 20.
TEST(SwipeSlopTest, TwentyPixelsPer252DotsPerInchRounded) {
    EXPECT_EQ(SwipeRecognizer::slopFor(252), 20);
    EXPECT_EQ(SwipeRecognizer::slopFor(96), 8);
    EXPECT_EQ(SwipeRecognizer::slopFor(326), 26);
    EXPECT_EQ(SwipeRecognizer::slopFor(0), 20);
    SwipeGestures gestures;
    gestures.setScreenDpi(96);
    int stage = 0;
    int heard = 0;
    auto r = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { ++heard; });
    EXPECT_EQ(r->slop(), 8);
    gestures.feed(0, "began", 0, 0, 0);
    // These 10 px exceed the slop of 8 but would be inside the default 20, so the swipe shows that
    // the density reached the recogniser.
    gestures.feed(0, "moved", 10, 0, 2);
    EXPECT_EQ(heard, 1);
}

// The sign alone decides, however small the part: 3 px to the right beside 160 down still gives
// SWIPE_RIGHT. A part of 0 gives no event, and positive y is down.
TEST(SwipeDirectionsTest, HorizontalEventThenVertical) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SwipeRecognizer::directions(3, 160), (V{"SWIPE_RIGHT", "SWIPE_DOWN"}));
    EXPECT_EQ(SwipeRecognizer::directions(-200, 0), (V{"SWIPE_LEFT"}));
    EXPECT_EQ(SwipeRecognizer::directions(0, -150), (V{"SWIPE_UP"}));
    EXPECT_EQ(SwipeRecognizer::directions(-1, -150), (V{"SWIPE_LEFT", "SWIPE_UP"}));
}

// Recognisers compete only within their own target. On the shared one the last attached wins and
// the other is set to Failed, while the one on the other target reports independently.
TEST(SwipeArbitrationTest, TwoRecognisersOnOneTargetReportOnceByTheLastAttached) {
    SwipeGestures gestures;
    int stage = 0, other = 0;
    std::vector<std::string> heard;
    auto left = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { heard.push_back("first"); });
    auto right = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { heard.push_back("last"); });
    auto elsewhere = gestures.attach(&other, SwipeSettings{}, [&](double, double) { heard.push_back("other target"); });
    gestures.feed(0, "began", 600, 300, 0);
    gestures.feed(0, "moved", 500, 300, 150);
    gestures.feed(0, "moved", 400, 300, 300);
    EXPECT_EQ(left->state(), SwipeRecognizer::State::Failed);
    EXPECT_EQ(right->state(), SwipeRecognizer::State::Recognized);
    gestures.feed(0, "ended", 400, 300, 310);
    EXPECT_EQ(heard, (std::vector<std::string>{"other target", "last"}));
    // Every touch starts afresh.
    EXPECT_EQ(left->state(), SwipeRecognizer::State::Possible);
    gestures.feed(0, "began", 0, 0, 1000);
    gestures.feed(0, "moved", 0, 200, 1100);
    // The second touch adds one report per target to the two already heard.
    EXPECT_EQ(heard.size(), 4u);
}

// The first number given to feed() is the finger. Without finger 1 going down, 300 px in 100 ms
// would be a swipe.
TEST(SwipeArbitrationTest, ASecondFingerFailsTheSwipe) {
    SwipeGestures gestures;
    int stage = 0, heard = 0;
    auto r = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { ++heard; });
    gestures.feed(0, "began", 0, 0, 0);
    gestures.feed(1, "began", 50, 50, 10);
    gestures.feed(0, "moved", 300, 0, 100);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(r->state(), SwipeRecognizer::State::Failed);
}

TEST(SwipeOwnershipTest, ARecogniserGoesWithItsOwner) {
    SwipeGestures gestures;
    int stage = 0, heard = 0;
    auto kept = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { ++heard; });
    {
        auto screenGone = gestures.attach(&stage, SwipeSettings{}, [&](double, double) { heard += 100; });
    }
    // Leaving the block released the only owner, so attaching alone does not keep a recogniser
    // alive.
    EXPECT_EQ(gestures.attachedCount(), 1u);
    // A handler that drops its own recogniser while reporting is safe.
    std::shared_ptr<SwipeRecognizer> selfDropping;
    // The variable is declared first so that the handler can capture it by reference and clear it.
    // The line after the reset still uses a capture, so the handler itself must exist until it
    // returns.
    selfDropping = gestures.attach(&stage, SwipeSettings{}, [&](double, double) {
        selfDropping.reset();
        heard += 10;
    });
    gestures.feed(0, "began", 0, 0, 0);
    gestures.feed(0, "moved", 200, 0, 50);
    gestures.feed(0, "ended", 200, 0, 60);
    // The total is 10, not 11, because the recogniser attached earlier loses to this one and
    // reports nothing.
    EXPECT_EQ(heard, 10);
    EXPECT_EQ(gestures.attachedCount(), 1u);
    // Detaching removes the entry even though the test still holds the pointer.
    gestures.detach(kept);
    EXPECT_EQ(gestures.attachedCount(), 0u);
}

}  // namespace

#include "engine/core/Clock.h"
#include "engine/input/TouchInput.h"

namespace {

TEST(SwipeStreamTest, TheTouchStreamFeedsTheRecognisers) {
    auto clock = std::make_shared<engine::core::ManualClock>();
    // Puts the manual clock in place for this scope, so the test sets the 100 ms between the
    // samples itself.
    engine::core::ScopedClock scoped(clock);
    engine::input::TouchInput touches;
    SwipeGestures gestures;
    // Registers the gestures as an observer of the touch stream. The token belongs to that stream,
    // which is why it is handed back to touches below while both objects are alive.
    auto token = gestures.connect(touches);
    int stage = 0;
    std::vector<std::string> heard;
    auto r = gestures.attach(&stage, SwipeSettings{}, [&](double dx, double dy) {
        for (const auto& d : SwipeRecognizer::directions(dx, dy)) heard.push_back(d);
    });
    touches.inject("began", 500, 300);
    clock->advance(100);
    touches.inject("moved", 503, 460);
    touches.inject("ended", 503, 460);
    touches.dispatchPending();
    touches.removeObserver(token);
    EXPECT_EQ(heard, (std::vector<std::string>{"SWIPE_RIGHT", "SWIPE_DOWN"}));
}

}  // namespace
