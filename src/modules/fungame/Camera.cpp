/*
 * Places the view's corner so that the target sits at the hold point: with centerX 0.5, a target
 * at x 2000 puts the left edge at 1488, if the bounds allow it.
 */
#include "modules/fungame/Camera.h"

#include <algorithm>

#include "modules/fungame/GameObject.h"

namespace zumora::fungame {

void Camera::reset() { follow(); }

void Camera::update() {
    if (enabled) follow();
}

void Camera::follow() {
    auto t = followed.lock();
    if (!t) return;
    // Bounds smaller than the view would put the upper limit below the lower one, which std::clamp
    // does not allow.
    double maxX = std::max(bounds.x, bounds.right() - VIEW_WIDTH);
    double maxY = std::max(bounds.y, bounds.bottom() - VIEW_HEIGHT);
    viewX = std::clamp(t->x() - centerX * VIEW_WIDTH, bounds.x, maxX);
    viewY = std::clamp(t->y() - centerY * VIEW_HEIGHT, bounds.y, maxY);
}

}  // namespace zumora::fungame
