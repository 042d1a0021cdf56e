/*
 * Reduces mouse and finger events to one pointer whose samples wait in a queue until the frame's
 * dispatch. Real events, injected samples and forced ends all go through the same queueing step,
 * which uses the pressed flag to keep begins and ends paired. That flag changes when a sample is
 * queued, so it can run ahead of what the observers have seen. While a finger is held, the mouse
 * and other fingers are shut out.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Clock.h"
#include "engine/display/Touch.h"

namespace engine::input {

using display::TouchPhase;

void TouchInput::setScreenSize(int width, int height) {
    screenW = width;
    screenH = height;
}

void TouchInput::queue(std::string_view phase, double x, double y) {
    phase = display::Touch::canonical(phase);
    if (phase == TouchPhase::BEGAN) {
        // A begin at (50, 50) while a touch last seen at (10, 10) is open queues an end at (10,
        // 10) first. The inner call clears pressed before it is set again.
        if (pressed) queue(TouchPhase::ENDED, lastX, lastY);  // never two open touches
        pressed = true;
    } else if (phase == TouchPhase::MOVED || phase == TouchPhase::ENDED) {
        // Drops strays, such as the mouse button coming up after a focus loss already ended the
        // touch.
        if (!pressed) return;
        if (phase == TouchPhase::ENDED) pressed = false;
    } else if (pressed) {
        return;  // no hover while pressed
    }
    lastX = x, lastY = y;
    // The sample holds a view of the phase, not a copy, so the text that canonical returns must
    // live until the dispatch.
    pending.push_back({0, phase, x, y, core::Clock::current().nowMs()});
}

void TouchInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger)
                queue(TouchPhase::BEGAN, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger)
                queue(TouchPhase::ENDED, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !finger)
                queue(pressed ? TouchPhase::MOVED : TouchPhase::HOVER, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
            // Testing pressed as well keeps a finger from taking over a mouse drag.
            if (!finger && !pressed) {
                finger = e.tfinger.fingerId;
                queue(TouchPhase::BEGAN, e.tfinger.x * screenW, e.tfinger.y * screenH);
            }
            break;
        case SDL_FINGERMOTION:
            if (finger == e.tfinger.fingerId) queue(TouchPhase::MOVED, e.tfinger.x * screenW, e.tfinger.y * screenH);
            break;
        case SDL_FINGERUP:
            if (finger == e.tfinger.fingerId) {
                finger.reset();
                queue(TouchPhase::ENDED, e.tfinger.x * screenW, e.tfinger.y * screenH);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                endOpenTouch();
            break;
        default:
            break;
    }
}

void TouchInput::inject(std::string_view phase, double x, double y) { queue(phase, x, y); }

void TouchInput::endOpenTouch() {
    // With the id forgotten, later motion and lift events of that finger are ignored; only a new
    // finger down opens a touch.
    finger.reset();
    if (pressed) queue(TouchPhase::ENDED, lastX, lastY);
}

void TouchInput::dispatchPending() {
    // Taking the queue out first means samples queued by an observer wait for the next dispatch
    // instead of growing the list being walked.
    auto samples = std::move(pending);
    pending.clear();
    for (const TouchSample& s : samples) {
        // Copied anew for each sample, so an observer added or removed by a handler counts from
        // the next sample on.
        auto current = observers;  // an observer may remove itself
        for (auto& [token, fn] : current) fn(s);
    }
}

TouchInput::Token TouchInput::addObserver(Observer observer) {
    observers.emplace_back(nextToken, std::move(observer));
    return nextToken++;
}

void TouchInput::removeObserver(Token token) {
    std::erase_if(observers, [token](const auto& o) { return o.first == token; });
}

}  // namespace engine::input
