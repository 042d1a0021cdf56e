/*
 * Holds a game object's position, rotation and touch flag as the master values and copies them
 * onto an optional picture. The setters, the per-step movement and tweens of x, y and rotation end
 * in placeView, so the picture follows the object and not the other way round. Changes of group or
 * view also reach the level, which is held weakly, so an object outside a level skips that part.
 */
#include "modules/fungame/GameObject.h"

#include <numbers>

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame {

namespace {
constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
}

GameObject::GameObject(std::string name, std::shared_ptr<engine::display::DisplayObject> view, double x, double y,
                       int group)
    : label(std::move(name)), picture(std::move(view)), posX(x), posY(y), drawGroup(group) {
    // During construction this runs the base placeView, even for a subclass that overrides it.
    placeView();
}

GameObject::~GameObject() = default;

void GameObject::setX(double v) {
    posX = v;
    placeView();
}

void GameObject::setY(double v) {
    posY = v;
    placeView();
}

void GameObject::setPosition(double x, double y) {
    posX = x;
    posY = y;
    placeView();
}

void GameObject::setRotation(double deg) {
    degrees = deg;
    placeView();
}

void GameObject::setGroup(int group) {
    if (group == drawGroup) return;
    drawGroup = group;
    if (auto s = state()) s->placeInDrawOrder(*this);
}

void GameObject::setView(std::shared_ptr<engine::display::DisplayObject> view) {
    // Setting the same view again must stop here, or the picture still in use would be disposed.
    if (view == picture) return;
    if (picture) picture->removeFromParent(true);
    picture = std::move(view);
    if (picture) picture->setTouchable(touches);
    placeView();
    if (auto s = state()) s->placeInDrawOrder(*this);
}

void GameObject::setTouchable(bool value) {
    touches = value;
    if (picture) picture->setTouchable(value);
}

void GameObject::update(double dt) {
    posX += velocity.x * dt;
    posY += velocity.y * dt;
    placeView();
}

void GameObject::destroy() {
    // The life ends before the level is told, so a nested call returns here. shared_from_this
    // below needs the object to be owned by a shared_ptr.
    if (life.hasEnded()) return;
    life.end();
    updateCallEnabled = false;
    kill = true;
    if (auto s = state()) s->remove(shared_from_this());
    engine::anim::Juggler::killEverywhere(engine::anim::OwnerRef(weak_from_this()));
    if (picture) picture->removeFromParent(true);
}

void GameObject::placeView() {
    if (!picture) return;
    picture->setX(posX);
    picture->setY(posY);
    picture->setRotation(degrees * RADIANS_PER_DEGREE);
}

double GameObject::getTweenProperty(engine::anim::Property property) const {
    using engine::anim::Property;
    switch (property) {
        case Property::X: return posX;
        case Property::Y: return posY;
        // Stored in degrees but tweened in radians: 90 reads as about 1.571, and setTweenProperty
        // turns it back into 90.
        case Property::ROTATION: return degrees * RADIANS_PER_DEGREE;
        default: return picture ? picture->getTweenProperty(property) : 0;
    }
}

void GameObject::setTweenProperty(engine::anim::Property property, double value) {
    using engine::anim::Property;
    switch (property) {
        case Property::X: setX(value); break;
        case Property::Y: setY(value); break;
        case Property::ROTATION: setRotation(value / RADIANS_PER_DEGREE); break;
        default:
            if (picture) picture->setTweenProperty(property, value);
    }
}

engine::gfx::Rectangle Contact::box(const engine::display::DisplayObject& view, double insetX, double insetY) {
    engine::gfx::Rectangle r = view.bounds();
    // A view 100 wide with insetX 10 gives 80; with insetX 60 it gives -20, which touches refuses.
    return {r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY};
}

bool Contact::touches(const engine::gfx::Rectangle& a, const engine::gfx::Rectangle& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.overlaps(b);
}

}  // namespace zumora::fungame
