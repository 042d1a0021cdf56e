/*
 * Pins the easing functions at points where their values are known. A table runs the end-point
 * check over all listed curves, and the remaining tests look at the symmetric curves, the default
 * curve and the overshoot of the back curves. A curve missing from the table gets no end-point
 * check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Easing.h"

using engine::anim::Ease;
using engine::anim::Easing;

namespace {
struct Curve {
    const char* name;
    Ease fn;
};
const Curve kCurves[] = {
    {"linear", Easing::linear},       {"quadIn", Easing::quadIn},         {"quadOut", Easing::quadOut},
    {"quadInOut", Easing::quadInOut}, {"cubicIn", Easing::cubicIn},       {"cubicOut", Easing::cubicOut},
    {"cubicInOut", Easing::cubicInOut}, {"quartIn", Easing::quartIn},     {"quartOut", Easing::quartOut},
    {"quartInOut", Easing::quartInOut}, {"quintIn", Easing::quintIn},     {"quintOut", Easing::quintOut},
    {"quintInOut", Easing::quintInOut}, {"sineIn", Easing::sineIn},       {"sineOut", Easing::sineOut},
    {"sineInOut", Easing::sineInOut}, {"backIn", Easing::backIn},         {"backOut", Easing::backOut},
    {"backInOut", Easing::backInOut}, {"elasticOut", Easing::elasticOut}, {"bounceOut", Easing::bounceOut},
};
}  // namespace

// A tween must land exactly on its start and end values, whatever its curve.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        // Rounding error is tolerated at the start but not at the end, which is compared exactly.
        EXPECT_NEAR(c.fn(0.0), 0.0, 1e-12);
        EXPECT_EQ(c.fn(1.0), 1.0);
    }
}

TEST(EasingTest, InOutCurvesAreHalfWayAtTheMiddle) {
    for (Ease fn : {Easing::quadInOut, Easing::cubicInOut, Easing::quartInOut, Easing::quintInOut,
                    Easing::sineInOut, Easing::backInOut})
        EXPECT_NEAR(fn(0.5), 0.5, 1e-12);
}

TEST(EasingTest, DefaultIsQuadraticEaseOut) {
    // Compares function addresses, so an equal curve under another function would fail.
    EXPECT_EQ(Easing::DEFAULT, &Easing::quadOut);
    EXPECT_DOUBLE_EQ(Easing::quadOut(0.5), 0.75);
    // One minus the square of the time left: 1 - 0.5625 = 0.4375 at a quarter of the way.
    EXPECT_DOUBLE_EQ(Easing::quadOut(0.25), 1 - 0.75 * 0.75);
    EXPECT_EQ(Easing::strongOut, &Easing::quintOut);
    EXPECT_DOUBLE_EQ(Easing::quintOut(0.5), 1 - 0.5 * 0.5 * 0.5 * 0.5 * 0.5);
}

// Back-out with overshoot 1.70158 passes the end by about 10% and settles back on it.
TEST(EasingTest, BackOutOvershootsByTheStandardAmount) {
    double peak = 0, peakAt = 0;
    // Steps of 0.0001 are fine enough because the curve is flat around its peak, near t = 0.58.
    for (int i = 0; i <= 10000; ++i) {
        double t = i / 10000.0, v = Easing::backOut(t);
        if (v > peak) peak = v, peakAt = t;
    }
    EXPECT_NEAR(peak, 1.0998, 1e-3);
    EXPECT_GT(peakAt, 0.5);
    EXPECT_LT(peakAt, 1.0);
    // The closed form of the common curve at one point, with s = 1.70158.
    const double s = Easing::BACK_OVERSHOOT, u = 0.5 - 1;
    // With u = -0.5 this is 0.25 * 0.35079 + 1, about 1.0877, already past the end value.
    EXPECT_NEAR(Easing::backOut(0.5), u * u * ((s + 1) * u + s) + 1, 1e-12);
    // The ease-in form first swings below its start.
    EXPECT_LT(Easing::backIn(0.3), 0.0);
}
