/*
 * Picks touches out of an event in list order, keeping those whose target is the given object or
 * lies below it, and narrowing by phase when one is given.
 */
#include "engine/display/TouchEvent.h"

namespace engine::display {

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target,
                                          std::optional<std::string_view> phase) const {
    std::vector<Touch> out;
    for (const Touch& t : list) {
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) out.push_back(t);
    }
    return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target,
                                          std::optional<std::string_view> phase) const {
    for (const Touch& t : list) {
        // Stops at the first match; a null target matches none.
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) return t;
    }
    return std::nullopt;
}

}  // namespace engine::display
