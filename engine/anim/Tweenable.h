#pragma once

namespace engine::anim {

// The numeric properties of a display object that tweens can drive. Rotation is in
// radians, alpha from 0 to 1.
enum class Property { X, Y, ALPHA, SCALE_X, SCALE_Y, ROTATION, PIVOT_X, PIVOT_Y };

// Implemented by the display tree so that tweens can move its objects without the
// clock knowing anything of display objects.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    // The current value of a property.
    virtual double getTweenProperty(Property property) const = 0;
    // Sets a property (the object applies its own rules, e.g. alpha clamped).
    virtual void setTweenProperty(Property property, double value) = 0;
};

}  // namespace engine::anim
