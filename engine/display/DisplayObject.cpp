/*
 * Gives a display node its geometry and its end of life. Nothing is cached: bounds, sizes and
 * point conversions are worked out at each call from the node's matrix and those of its ancestors,
 * reached through parentRaw. A change of position, scale or parent therefore shows in the next
 * query. Disposal drops listeners and timed work first, then the content, and leaves the parent
 * last.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace engine::display {

DisplayObject::~DisplayObject() = default;

double DisplayObject::getTweenProperty(anim::Property p) const {
    switch (p) {
        case anim::Property::X: return posX;
        case anim::Property::Y: return posY;
        case anim::Property::ALPHA: return alph;
        case anim::Property::SCALE_X: return sclX;
        case anim::Property::SCALE_Y: return sclY;
        case anim::Property::ROTATION: return rot;
        case anim::Property::PIVOT_X: return pivX;
        case anim::Property::PIVOT_Y: return pivY;
    }
    return 0;
}

void DisplayObject::setTweenProperty(anim::Property p, double v) {
    switch (p) {
        case anim::Property::X: posX = v; break;
        case anim::Property::Y: posY = v; break;
        case anim::Property::ALPHA: setAlpha(v); break;
        case anim::Property::SCALE_X: sclX = v; break;
        case anim::Property::SCALE_Y: sclY = v; break;
        // A turning tween may run past a half turn; it is stored kept in range.
        case anim::Property::ROTATION: setRotation(v); break;
        case anim::Property::PIVOT_X: pivX = v; break;
        case anim::Property::PIVOT_Y: pivY = v; break;
    }
}

void DisplayObject::setRotation(double radians) {
    if (!std::isfinite(radians)) return;
    // Subtracts the nearest whole number of turns: 3*pi/2 is stored as -pi/2.
    radians = std::remainder(radians, 2 * std::numbers::pi);
    rot = radians;
}

// NaN is caught first because clamp would pass it through.
void DisplayObject::setAlpha(double v) { alph = std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }

gfx::Matrix DisplayObject::transformationMatrix() const {
    double cs = 1, sn = 0;
    if (rot != 0) cs = std::cos(rot), sn = std::sin(rot);
    gfx::Matrix m{sclX * cs, sclX * sn, -sclY * sn, sclY * cs, 0, 0};
    // The offset puts the pivot on the position: with x 100, pivotX 10, scaleX 2 and no rotation,
    // tx is 80, and local x 10 lands on 100.
    m.tx = posX - pivX * m.a - pivY * m.c;
    m.ty = posY - pivX * m.b - pivY * m.d;
    return m;
}

gfx::Matrix DisplayObject::toRoot(const DisplayObject* o) {
    gfx::Matrix m;
    // Bounded by the depth of the tree; a cycle is refused by addChild.
    for (; o; o = o->parentRaw) m = m.then(o->transformationMatrix());
    return m;
}

gfx::Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    if (target && target == parentRaw) return transformationMatrix();
    gfx::Matrix m = toRoot(this);
    // Goes up to the top and back down into target's space, which holds only when both share a
    // root.
    if (target) m = m.then(toRoot(target).inverted());
    return m;
}

gfx::Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect(localRect());
}

// An object with no parent passes null here, which leaves just its own matrix, so its size still
// includes its scale.
gfx::Rectangle DisplayObject::bounds() const { return getBounds(parent().get()); }

std::shared_ptr<DisplayObjectContainer> DisplayObject::parent() const {
    if (!parentRaw) return nullptr;
    // Null while the container is not yet owned by a shared_ptr, as inside its constructor.
    return std::static_pointer_cast<DisplayObjectContainer>(parentRaw->weak_from_this().lock());
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() const { return parent(); }

double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(double w) {
    double own = getBounds(this).width;
    if (own == 0) return;
    double current = width();
    // Unrotated, with own width 50 and scaleX 2, asking for 150 gives 2 * 150 / 100 = 3; a scale
    // of 0 leaves nothing to multiply, so it starts afresh from 150 / 50.
    sclX = current == 0 ? w / own : sclX * w / current;
}

void DisplayObject::setHeight(double h) {
    double own = getBounds(this).height;
    if (own == 0) return;
    double current = height();
    sclY = current == 0 ? h / own : sclY * h / current;
}

std::shared_ptr<DisplayObject> DisplayObject::root() {
    std::shared_ptr<DisplayObject> top = self();
    for (auto p = parent(); p; p = p->parent()) top = p;
    return top;
}

std::shared_ptr<Stage> DisplayObject::stage() { return std::dynamic_pointer_cast<Stage>(root()); }

void DisplayObject::removeFromParent(bool dispose) {
    if (auto p = parent()) p->removeChild(self(), dispose);
    else if (dispose) this->dispose();
}

void DisplayObject::dispose() {
    if (disposed) return;
    // Set first, so that a listener disposing the object again during the steps below returns at
    // once.
    disposed = true;
    auto pin = self();  // the object outlives its own disposal even when its parent held it last
    removeEventListeners();
    if (pin) {
        anim::Juggler::killEverywhere(anim::OwnerRef(pin));
        anim::TimerQueue::cancelEverywhere(anim::OwnerRef(pin));
    }
    disposeContent();
    // The object's own listeners are gone by now, but REMOVED still bubbles to the ancestors.
    if (auto p = parent()) p->removeChild(pin);
}

gfx::Point DisplayObject::localToGlobal(gfx::Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

gfx::Point DisplayObject::globalToLocal(gfx::Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(gfx::Point local) {
    if (!shown || !touches) return nullptr;
    return localRect().contains(local) ? self() : nullptr;
}

}  // namespace engine::display
