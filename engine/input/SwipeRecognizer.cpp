/*
 * Judges a single touch by its movement from the point where it went down: past the slop, it is a
 * swipe once it is far enough or fast enough on average. The state moves from Possible to
 * Tracking, then to Recognized or Failed, and waits there for the touch to end. The step that
 * recognises returns true and stores the offset, which report later hands to the handler.
 */
#include "engine/input/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

SwipeRecognizer::SwipeRecognizer(SwipeSettings settings, double slop, Handler h)
    : config(settings), slopPx(slop), handler(std::move(h)) {}

std::vector<std::string> SwipeRecognizer::directions(double dx, double dy) {
    std::vector<std::string> out;
    if (dx > 0) out.push_back(SWIPE_RIGHT);
    if (dx < 0) out.push_back(SWIPE_LEFT);
    if (dy > 0) out.push_back(SWIPE_DOWN);
    if (dy < 0) out.push_back(SWIPE_UP);
    return out;
}

double SwipeRecognizer::slopFor(double dpi) {
    // The negated test also catches NaN, which dpi <= 0 would let through. A 326 dpi screen gives
    // 20 * 326 / 252 = 25.9, rounded to 26.
    if (!(dpi > 0)) dpi = 252;
    return std::round(SLOP_PX_AT_252_DPI * dpi / 252);
}

bool SwipeRecognizer::began(int id, double x, double y, double timeMs) {
    if (current == State::Possible) {
        current = State::Tracking;
        touchId = id;
        startX = x;
        startY = y;
        startMs = timeMs;
        offsetX = offsetY = 0;
    } else if (current == State::Tracking && id != touchId) {
        current = State::Failed;  // a second finger
    }
    return false;
}

bool SwipeRecognizer::moved(int id, double x, double y, double timeMs) {
    if (current != State::Tracking || id != touchId) return false;
    double elapsed = timeMs - startMs;
    // Time is checked before distance, so with the default limit a 300 px move that arrives after
    // 501 ms still fails.
    if (elapsed > config.maxDurationMs) {
        current = State::Failed;
        return false;
    }
    double dx = x - startX, dy = y - startY;
    double distance = std::hypot(dx, dy);
    if (distance <= slopPx) return false;
    // The floor keeps the division finite when the move carries the same time as the touch-down.
    double speed = distance / std::max(elapsed, 1e-3);
    // Either threshold is enough. With the defaults and a slop of 20, 60 px in 25 ms passes at 2.4
    // px/ms, while 60 px in 100 ms keeps tracking.
    if (distance < config.minOffset && speed < config.minSpeed) return false;
    offsetX = dx;
    offsetY = dy;
    current = State::Recognized;
    return true;
}

void SwipeRecognizer::ended(int id) {
    if (current == State::Possible) return;
    if (current == State::Tracking && id != touchId) return;
    current = State::Possible;
    touchId = -1;
}

void SwipeRecognizer::fail() {
    if (current == State::Tracking || current == State::Possible) current = State::Failed;
}

void SwipeRecognizer::report() const {
    if (handler) handler(offsetX, offsetY);
}

}  // namespace engine::input
