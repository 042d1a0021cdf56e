/*
 * Works out how far a touch moved in an object's own space, and whether it belongs to that object
 * by climbing from its target to the root.
 */
#include "engine/display/Touch.h"

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

gfx::Point Touch::getMovement(const DisplayObject& space) const {
    // Both points are converted before subtracting, so the object's position cancels out.
    gfx::Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    auto t = target();
    if (!t || !object) return false;
    for (const DisplayObject* o = t.get(); o; o = o->parent().get()) {
        if (o == object) return true;
    }
    return false;
}

}  // namespace engine::display
