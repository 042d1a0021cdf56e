#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/input/TouchSample.h"

namespace engine::input {

// Turns mouse and finger events of the window into one touch stream (multitouch off: only
// the first finger counts; mouse events that SDL makes up from touches are ignored) and
// hands each sample to its observers at the input step of the frame. Losing the window's
// focus ends the open touch where it was.
class TouchInput {
public:
    using Observer = std::function<void(const TouchSample&)>;
    using Token = std::uint64_t;

    // Screen size in pixels, for fingers (SDL reports them normalised to 0..1).
    void setScreenSize(int width, int height);
    // Queues what an SDL event means for the touch stream; other events are ignored.
    void handle(const SDL_Event& event);
    // Queues a synthetic sample (headless runs and tests): phase at screen pixel (x, y).
    void inject(std::string_view phase, double x, double y);
    // Queues the end of the open touch, if any.
    void endOpenTouch();
    // Delivers the queued samples in order; the input step of each frame.
    void dispatchPending();
    // True while the pointer is pressed (counting what is queued).
    bool touchOpen() const { return pressed; }

    // Observers see every sample; the display tree is one, the swipe recogniser another.
    Token addObserver(Observer observer);
    void removeObserver(Token token);
    // Observers connected now.
    std::size_t observerCount() const { return observers.size(); }

private:
    void queue(std::string_view phase, double x, double y);

    int screenW = 1024, screenH = 768;
    bool pressed = false;
    double lastX = 0, lastY = 0;
    std::optional<SDL_FingerID> finger;
    std::vector<TouchSample> pending;
    std::vector<std::pair<Token, Observer>> observers;
    Token nextToken = 1;
};

}  // namespace engine::input
