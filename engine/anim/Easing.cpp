/*
 * Computes value ratios from time ratios with stateless functions. Most families define only their
 * ease-in, and the two templates derive the other curves from it; elastic and bounce are written
 * directly as ease-outs.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::anim {
namespace {
// Mirrors an ease-in into its ease-out and joins the two into an in-out curve, so each
// family is written once.
template <Ease in>
double outOf(double t) { return 1.0 - in(1.0 - t); }
template <Ease in>
double inOutOf(double t) { return t < 0.5 ? in(t * 2.0) / 2.0 : 1.0 - in((1.0 - t) * 2.0) / 2.0; }
}  // namespace

double Easing::linear(double t) { return t; }
double Easing::quadIn(double t) { return t * t; }
double Easing::quadOut(double t) { return outOf<quadIn>(t); }
double Easing::quadInOut(double t) { return inOutOf<quadIn>(t); }
double Easing::cubicIn(double t) { return t * t * t; }
double Easing::cubicOut(double t) { return outOf<cubicIn>(t); }
double Easing::cubicInOut(double t) { return inOutOf<cubicIn>(t); }
double Easing::quartIn(double t) { return t * t * t * t; }
double Easing::quartOut(double t) { return outOf<quartIn>(t); }
double Easing::quartInOut(double t) { return inOutOf<quartIn>(t); }
double Easing::quintIn(double t) { return t * t * t * t * t; }
double Easing::quintOut(double t) { return outOf<quintIn>(t); }
double Easing::quintInOut(double t) { return inOutOf<quintIn>(t); }
// The end is pinned because the rounded cosine of pi/2 need not be exactly 0.
double Easing::sineIn(double t) {
    return t >= 1.0 ? 1.0 : 1.0 - std::cos(t * std::numbers::pi / 2.0);
}
double Easing::sineOut(double t) { return outOf<sineIn>(t); }
double Easing::sineInOut(double t) { return inOutOf<sineIn>(t); }
// Negative until t is about 0.63 (1.70158 / 2.70158), so the value first backs away from its
// start.
double Easing::backIn(double t) {
    return t >= 1.0 ? 1.0 : t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
}
double Easing::backOut(double t) { return outOf<backIn>(t); }
double Easing::backInOut(double t) { return inOutOf<backIn>(t); }
double Easing::elasticOut(double t) {
    // Without this the curve would end near 1.0005, as the sine term has not died out at t = 1.
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    const double period = 0.3;
    return std::pow(2.0, -10.0 * t) * std::sin((t - period / 4.0) * (2.0 * std::numbers::pi) / period) + 1.0;
}
double Easing::bounceOut(double t) {
    // Four parabolas meet at 1: n is d squared, so the first reaches 1 at t = 1/d.
    const double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

}  // namespace engine::anim
