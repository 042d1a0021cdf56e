/*
 * Turns a display object's place into the point a play script can tap.
 */
#include "frame/PlayTrace.h"

#include "engine/display/DisplayObjectContainer.h"

namespace zumora {

engine::gfx::Point PlayTrace::stagePoint(const engine::display::DisplayObject& object) {
    auto parent = object.parent();
    // An object's x and y are in its parent's coordinates, so the parent converts them; without
    // one they stand as they are.
    return parent ? parent->localToGlobal({object.x(), object.y()}) : engine::gfx::Point{object.x(), object.y()};
}

engine::gfx::Point PlayTrace::stageCentre(const engine::display::DisplayObject& object) {
    const auto bounds = object.getBounds(nullptr);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

}  // namespace zumora
