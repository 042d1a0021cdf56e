#pragma once

namespace engine::anim {

// An easing curve: maps the time ratio 0..1 of a tween to its value ratio (0 at 0, 1 at
// 1; back and elastic curves leave 0..1 on the way).
using Ease = double (*)(double);

// The easing curves the screens ask for by name.
class Easing {
public:
    // The overshoot of the back curves: the value passes its end by about 10% and settles.
    static constexpr double BACK_OVERSHOOT = 1.70158;

    static double linear(double t);
    static double quadIn(double t);
    // Quadratic ease-out, the curve of every tween that names none.
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    // Fifth power ("strong") curves.
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double backIn(double t);
    // Passes the end by the back overshoot and settles back on it.
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticOut(double t);
    static double bounceOut(double t);

    // The curve of tweens that name none.
    static constexpr Ease DEFAULT = &Easing::quadOut;
    // Another name for the fifth-power ease-out.
    static constexpr Ease strongOut = &Easing::quintOut;
};

}  // namespace engine::anim
