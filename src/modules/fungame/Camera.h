#pragma once
#include <memory>

#include "engine/gfx/Rectangle.h"

namespace zumora::fungame {

class GameObject;

// The following camera of a level: it keeps its target at a hold point of the view (centerX of
// the view's width from the left, centerY of its height from the top), within bounds. It
// follows at once (no easing, no zoom). Positions stay in double all the way, since x grows
// without end.
class Camera {
public:
    static constexpr double VIEW_WIDTH = 1024;
    static constexpr double VIEW_HEIGHT = 768;

    void setTarget(std::weak_ptr<GameObject> target) { followed = std::move(target); }
    std::shared_ptr<GameObject> target() const { return followed.lock(); }
    // The hold point, as fractions of the view; read and written every frame by the hero.
    double centerX = 0.5;
    double centerY = 0.5;
    // What the view may show (the level's width and height).
    engine::gfx::Rectangle bounds{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    // Switched off, the view stays where it is.
    bool enabled = true;

    // The view's top-left corner in the world.
    double x() const { return viewX; }
    double y() const { return viewY; }
    // Puts the view onto the target now, even when switched off.
    void reset();
    // One step of following (nothing when switched off or without a target).
    void update();

private:
    void follow();
    std::weak_ptr<GameObject> followed;
    double viewX = 0;
    double viewY = 0;
};

}  // namespace zumora::fungame
