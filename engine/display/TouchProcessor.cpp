/*
 * Routes touch samples to objects of the stage's tree. A begin hit-tests once and stores the
 * object in open, so later phases go there without a new hit test; hover hit-tests every sample
 * and shares no state with open touches. Objects are held weakly, so send drops an event whose
 * object is gone.
 */
#include "engine/display/TouchProcessor.h"

#include "engine/core/Clock.h"

namespace engine::display {

void TouchProcessor::send(const std::shared_ptr<DisplayObject>& to, const Touch& touch) {
    if (!to) return;
    TouchEvent event({touch});
    to->dispatchEvent(event);
}

void TouchProcessor::processTouch(int id, std::string_view phase, double x, double y) {
    auto st = stage.lock();
    if (!st) return;
    double now = core::Clock::current().nowMs();
    phase = Touch::canonical(phase);
    if (phase == TouchPhase::BEGAN) {
        // A second begin for an open id first ends the old touch at its last position.
        if (open.count(id)) processTouch(id, TouchPhase::ENDED, open[id].x, open[id].y);
        auto target = st->hitTest({x, y});
        open[id] = {x, y, target};
        send(target, Touch(id, TouchPhase::BEGAN, x, y, x, y, now, target));
        return;
    }
    if (phase == TouchPhase::HOVER) {
        auto target = st->hitTest({x, y});
        Touch touch(id, TouchPhase::HOVER, x, y, hoverX, hoverY, now, target);
        auto previous = hoverTarget.lock();
        hoverTarget = target;
        hoverX = x, hoverY = y;
        // The object the pointer left hears once more, with a touch that is no longer its own.
        if (previous && previous != target) send(previous, touch);
        send(target, touch);
        return;
    }
    auto it = open.find(id);
    if (it == open.end()) return;  // a move or end without a begin is ignored
    // Copied because the entry is overwritten and perhaps erased before the previous position is
    // sent.
    Open state = it->second;
    it->second.x = x, it->second.y = y;
    if (phase == TouchPhase::ENDED) open.erase(it);
    send(state.target.lock(), Touch(id, phase, x, y, state.x, state.y, now, state.target));
}

void TouchProcessor::cancelTouches() {
    // Iterates over a copy, since each ENDED erases from open.
    auto ids = open;
    for (const auto& [id, state] : ids) processTouch(id, TouchPhase::ENDED, state.x, state.y);
}

}  // namespace engine::display
