/*
 * Drives a set of channels, one for each property key, from start to end values as time is handed
 * to step. The builder methods only store settings; the first step past the delay calls begin,
 * which reads the start values and takes the same keys from other started tweens of the target.
 * From then on a step turns elapsed time into a pass and a progress, eases it and writes the
 * channels. The registry of started tweens is shared and holds raw pointers, so a tween has to
 * leave it when it completes, is killed or is destroyed.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Trace.h"

namespace engine::anim {
namespace {
struct OwnerOrder {
    bool operator()(const OwnerRef& a, const OwnerRef& b) const { return a.before(b); }
};
// The started, unfinished tweens of every target, on every clock: where a starting tween
// finds the ones it takes properties from. Entries leave when their tween ends or dies.
// Never destroyed, so tweens that die at exit can still leave it.
using Registry = std::map<OwnerRef, std::vector<Tween*>, OwnerOrder>;
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}
}  // namespace

// raw does not keep the target alive; step does that through the owner while it runs. A zero,
// negative or non-finite duration becomes 0, so a tween without repeats lands on its end values in
// the first step past the delay.
Tween::Tween(OwnerRef owner, Tweenable* raw, double duration, Ease ease)
    : ClockItem(std::move(owner)), raw(raw),
      passSeconds(std::isfinite(duration) && duration > 0 ? duration : 0), easeFn(ease ? ease : Easing::DEFAULT) {}

Tween::~Tween() { leaveRegistry(); }

const char* Tween::propertyKey(Property property) {
    switch (property) {
        case Property::X: return "x";
        case Property::Y: return "y";
        case Property::ALPHA: return "alpha";
        case Property::SCALE_X: return "scaleX";
        case Property::SCALE_Y: return "scaleY";
        case Property::ROTATION: return "rotation";
        case Property::PIVOT_X: return "pivotX";
        case Property::PIVOT_Y: return "pivotY";
    }
    return "";
}

Tween& Tween::addChannel(Channel channel) {
    // A property named twice on one tween: the later end wins.
    std::erase_if(channels, [&](const Channel& c) { return c.key == channel.key; });
    channels.push_back(std::move(channel));
    return *this;
}

Tween& Tween::animate(Property property, double endValue) {
    return addChannel({propertyKey(property), true, property, {}, false, endValue});
}

Tween& Tween::animateBy(Property property, double delta) {
    return addChannel({propertyKey(property), true, property, {}, true, delta});
}

Tween& Tween::animate(CustomProperty property, double endValue) {
    // Copied before the property is moved into the channel. Property::X is only a filler there, as
    // read and write ignore it for custom channels.
    std::string key = property.key;
    return addChannel({std::move(key), false, Property::X, std::make_shared<const CustomProperty>(std::move(property)), false, endValue});
}

Tween& Tween::animateBy(CustomProperty property, double delta) {
    std::string key = property.key;
    return addChannel({std::move(key), false, Property::X, std::make_shared<const CustomProperty>(std::move(property)), true, delta});
}

// The curve channels use the ordinary x, y and rotation keys, so a later animate on one of these
// replaces it, and takeover works as for plain properties.
Tween& Tween::moveAlong(CurvePath curve, bool orient) {
    path = std::move(curve);
    auto onCurve = [](Property property, Axis axis) {
        Channel c;
        c.key = propertyKey(property);
        c.property = property;
        c.axis = axis;
        return c;
    };
    addChannel(onCurve(Property::X, Axis::CURVE_X));
    addChannel(onCurve(Property::Y, Axis::CURVE_Y));
    if (orient) addChannel(onCurve(Property::ROTATION, Axis::CURVE_ANGLE));
    return *this;
}

Tween& Tween::delay(double seconds) {
    delaySeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::repeat(int count) {
    repeats = count < 0 ? -1 : count;
    return *this;
}

Tween& Tween::yoyo(bool on) {
    yoyoOn = on;
    return *this;
}

Tween& Tween::repeatDelay(double seconds) {
    repeatDelaySeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::ease(Ease curve) {
    easeFn = curve ? curve : Easing::DEFAULT;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    startFn = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    updateFn = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    setCompletion(std::move(fn));
    return *this;
}

double Tween::totalDuration() const {
    if (repeats < 0) return std::numeric_limits<double>::infinity();
    // The hold falls between passes, not after the last: a delay of 0.5, a pass of 1, 2 repeats
    // and a hold of 0.25 give 0.5 + 3 + 0.5 = 4 seconds.
    return delaySeconds + passSeconds * (repeats + 1) + repeatDelaySeconds * repeats;
}

bool Tween::drivesKey(const std::string& key) const {
    return std::any_of(channels.begin(), channels.end(), [&](const Channel& c) { return c.key == key; });
}

void Tween::kill() {
    ClockItem::kill();
    leaveRegistry();
}

void Tween::leaveRegistry() {
    // Makes leaving repeatable: kill, completion and the destructor all come through here.
    if (!registered) return;
    registered = false;
    auto& reg = registry();
    auto it = reg.find(owner());
    if (it == reg.end()) return;
    std::erase(it->second, this);
    if (it->second.empty()) reg.erase(it);
}

double Tween::read(const Channel& channel) const {
    if (channel.builtin) return raw ? raw->getTweenProperty(channel.property) : 0.0;
    // A custom property without a getter starts from 0.
    return channel.custom && channel.custom->get ? channel.custom->get() : 0.0;
}

void Tween::write(bool builtin, Property property, const std::shared_ptr<const CustomProperty>& custom, double value) {
    if (builtin) {
        if (raw) raw->setTweenProperty(property, value);
    } else if (custom && custom->set) {
        custom->set(value);
    }
}

void Tween::begin() {
    started = true;
    markRunning();
    for (auto& c : channels) {
        // Values start where a tween about to be replaced left them. From 40, an amount of 10 ends
        // at 50 when relative, at 10 otherwise.
        c.start = read(c);
        c.end = c.relative ? c.start + c.amount : c.amount;
    }
    if (!path.isEmpty()) path.setStart({raw ? raw->getTweenProperty(Property::X) : 0.0,
                                        raw ? raw->getTweenProperty(Property::Y) : 0.0});
    takeOver();
}

void Tween::takeOver() {
    if (!owner().isSet()) return;
    auto& list = registry()[owner()];
    std::vector<std::string> keys;
    for (const auto& c : channels) keys.push_back(c.key);
    // Copied: a tween that loses its last property leaves the list while we walk it.
    std::vector<Tween*> others = list;
    for (Tween* other : others)
        if (other != this && !keys.empty()) other->loseKeys(keys);
    // Looked up afresh: if the other tweens all left, the map entry was erased with them and list
    // no longer refers to anything.
    registry()[owner()].push_back(this);
    registered = true;
}

void Tween::loseKeys(const std::vector<std::string>& keys) {
    if (channels.empty()) return;
    std::erase_if(channels, [&](const Channel& c) { return std::find(keys.begin(), keys.end(), c.key) != keys.end(); });
    // Nothing left to drive: it ends here, and its completion step never runs.
    if (channels.empty()) kill();
}

void Tween::apply(double ratio) {
    CurvePoint point{};
    bool onPath = !path.isEmpty();
    if (onPath) point = path.at(ratio);
    if (onPath && ratio == 1.0) point = path.endPoint();
    // By index, and the setter's pieces copied: a custom setter may start a tween that
    // takes channels away from this one while we walk them.
    for (std::size_t i = 0; i < channels.size() && !isDone(); ++i) {
        const Channel& c = channels[i];
        double value;
        switch (c.axis) {
            case Axis::CURVE_X: value = point.x; break;
            case Axis::CURVE_Y: value = point.y; break;
            case Axis::CURVE_ANGLE: value = path.angleAt(ratio); break;
            default:
                value = ratio == 1.0 ? c.end : ratio == 0.0 ? c.start : c.start + (c.end - c.start) * ratio;
        }
        if (c.builtin) write(true, c.property, nullptr, value);
        else write(false, c.property, std::shared_ptr<const CustomProperty>(c.custom), value);
    }
}

void Tween::step(double seconds) {
    // Keeps the target alive while its setters and our callbacks run.
    auto pin = owner().lock();
    elapsed += seconds;
    if (elapsed < delaySeconds) return;
    if (!started) {
        begin();
        if (startFn) startFn();
        if (isDone()) return;
    }
    // Time past the delay is not lost: with a delay of 0.5, a first step of 0.6 leaves 0.1 for the
    // motion.
    double active = elapsed - delaySeconds;
    double cycle = passSeconds + repeatDelaySeconds;
    bool endless = repeats < 0;
    if (endless && cycle <= 0) {
        core::Trace::once("tween.endless-zero", "anim", "endless tween with no duration played once");
        endless = false;
        // With no repeats the total is just the delay, so finished holds below and the division by
        // a zero cycle is never reached.
        repeats = 0;
    }
    int pass;
    double progress;
    bool finished = !endless && active >= totalDuration() - delaySeconds;
    if (finished) {
        pass = repeats;
        progress = 1.0;
    } else {
        double whole = std::floor(active / cycle);
        // Capped so the cast fits an int in a tween that runs very long.
        pass = static_cast<int>(std::min(whole, 1e9));
        double local = active - whole * cycle;
        // With a pass of 1 and a hold of 0.5, active 3.2 is pass 2 at progress 0.2, while active
        // 1.2 is still pass 0, held at 1.0.
        progress = passSeconds > 0 ? std::min(local / passSeconds, 1.0) : 1.0;
    }
    // With repeat(1) the last pass is number 1 and runs backwards, so a finished yoyo lands on its
    // start values.
    bool backwards = yoyoOn && pass % 2 == 1;
    double p = backwards ? 1.0 - progress : progress;
    // The ends are exact whatever the curve's rounding, so a tween lands on its values.
    apply(p <= 0.0 ? 0.0 : p >= 1.0 ? 1.0 : easeFn(p));
    if (isDone()) return;
    // Marked before the update callback runs, so a failing callback cannot keep a
    // finished tween on the clock.
    if (finished) {
        markCompleted();
        // Done before the update callback, so a tween started there no longer finds this finished
        // one to take keys from.
        leaveRegistry();
    }
    if (updateFn) updateFn();
}

}  // namespace engine::anim
