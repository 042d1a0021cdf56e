#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/ClockItem.h"
#include "engine/anim/CurvePath.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tweenable.h"

namespace engine::anim {

// A property a tween drives through a getter and a setter (sound volume, a counter on
// a text...). The key names it for takeover: two tweens of one owner with the same key
// drive the same property. Built-in properties use the keys of Tween::propertyKey.
struct CustomProperty {
    std::string key;
    std::function<double()> get;
    std::function<void(double)> set;
};

// Moves numeric properties of one target from their values at the tween's start to the
// given ends over a duration, with an easing curve, after an optional delay, optionally
// repeated (and played back and forth with yoyo).
//
// Takeover: when a tween starts, it takes every property it drives away from the other
// started tweens of the same target, running or held (on any clock); a tween left with
// nothing to drive ends without its completion step. The target is held weakly: once it
// is gone the tween does nothing and ends, again without completion.
class Tween final : public ClockItem {
public:
    // A tween of a target held by shared_ptr. Built-in properties need a Tweenable target;
    // any other target can still own custom properties.
    template <typename T>
    static std::shared_ptr<Tween> create(const std::shared_ptr<T>& target, double duration,
                                         Ease ease = Easing::DEFAULT) {
        Tweenable* raw = nullptr;
        if constexpr (std::is_base_of_v<Tweenable, T>) raw = target.get();
        return std::shared_ptr<Tween>(new Tween(OwnerRef(target), raw, duration, ease));
    }
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The takeover key of a built-in property ("x", "y", "alpha", "scaleX", ...).
    static const char* propertyKey(Property property);

    // Drives the property to this end value.
    Tween& animate(Property property, double endValue);
    // Drives the property by this amount from its value at the start (a relative target).
    Tween& animateBy(Property property, double delta);
    // Drives a custom property to this end value.
    Tween& animate(CustomProperty property, double endValue);
    // Drives a custom property by this amount from its value at the start.
    Tween& animateBy(CustomProperty property, double delta);
    // Moves x and y along the path (from the position at the start); with orient, also
    // turns the target along its direction of travel.
    Tween& moveAlong(CurvePath path, bool orient = false);

    // Seconds to wait before starting (start values are read when it ends).
    Tween& delay(double seconds);
    // Extra passes after the first; -1 repeats forever.
    Tween& repeat(int count);
    // Marks the tween as ambient motion (see Animatable::ambient); one that repeats forever
    // is ambient anyway.
    Tween& markAmbient(bool on = true) {
        ambientMotion = on;
        return *this;
    }
    bool ambient() const override { return ambientMotion || repeats < 0 || isPaused(); }
    // Plays every second pass backwards.
    Tween& yoyo(bool on = true);
    // Seconds to hold between passes.
    Tween& repeatDelay(double seconds);
    // Replaces the easing curve.
    Tween& ease(Ease curve);
    // Runs when the tween starts (after its delay, once start values are read).
    Tween& onStart(std::function<void()> fn);
    // Runs after every advance that moved the properties.
    Tween& onUpdate(std::function<void()> fn);
    // Runs once when the tween completes (never when it is killed or taken over).
    Tween& onComplete(std::function<void()> fn);
    // Ties the tween to a scope besides its target (a screen's tween of a shared overlay whose
    // steps call the screen): ending the scope kills it, without completion.
    Tween& tieTo(OwnerRef scope) {
        ClockItem::tieTo(std::move(scope));
        return *this;
    }

    // Seconds of one pass.
    double duration() const { return passSeconds; }
    double totalDuration() const override;
    // Seconds advanced so far, delay included.
    double currentTime() const { return elapsed; }
    // True once the delay has passed and start values were read.
    bool isStarted() const { return started; }
    // True while the tween drives this property (false once taken over).
    bool drives(Property property) const { return drivesKey(propertyKey(property)); }
    // True while the tween drives the property with this key.
    bool drivesKey(const std::string& key) const;
    // The object this tween moves, while it lives.
    std::shared_ptr<void> target() const { return owner().lock(); }

    void kill() override;

protected:
    void step(double seconds) override;

private:
    enum class Axis { NONE, CURVE_X, CURVE_Y, CURVE_ANGLE };
    struct Channel {
        std::string key;
        bool builtin = true;
        Property property = Property::X;
        std::shared_ptr<const CustomProperty> custom;
        bool relative = false;
        double amount = 0;  // end value, or delta when relative
        double start = 0;
        double end = 0;
        Axis axis = Axis::NONE;
    };

    Tween(OwnerRef owner, Tweenable* raw, double duration, Ease ease);
    Tween& addChannel(Channel channel);
    void begin();
    void takeOver();
    // Called by a starting tween of the same target that took these keys.
    void loseKeys(const std::vector<std::string>& keys);
    double read(const Channel& channel) const;
    void write(bool builtin, Property property, const std::shared_ptr<const CustomProperty>& custom, double value);
    void apply(double ratio);
    void leaveRegistry();

    Tweenable* raw;
    double passSeconds;
    Ease easeFn;
    double delaySeconds = 0;
    int repeats = 0;
    bool ambientMotion = false;
    bool yoyoOn = false;
    double repeatDelaySeconds = 0;
    double elapsed = 0;
    bool started = false;
    bool registered = false;
    std::vector<Channel> channels;
    CurvePath path;
    std::function<void()> startFn;
    std::function<void()> updateFn;
};

}  // namespace engine::anim
