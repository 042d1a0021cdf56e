#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/EventDispatcher.h"
#include "engine/input/SwipeRecognizer.h"

namespace zumora {

// Turns swipes into named events for a screen: the screen makes one, attaches recognisers
// through it and listens to it for "SWIPE_RIGHT", "SWIPE_LEFT", "SWIPE_UP" and "SWIPE_DOWN"
// (scene events whose payload is the recogniser's target). The helper holds its recognisers:
// when the screen lets go of it, they are detached, so a screen that is gone hears nothing.
class GestureHelper : public engine::display::EventDispatcher {
public:
    static inline constexpr std::string_view SWIPE_RIGHT = "SWIPE_RIGHT";
    static inline constexpr std::string_view SWIPE_LEFT = "SWIPE_LEFT";
    static inline constexpr std::string_view SWIPE_UP = "SWIPE_UP";
    static inline constexpr std::string_view SWIPE_DOWN = "SWIPE_DOWN";

    // Make it with create(): recognitions reach it through a weak reference.
    static std::shared_ptr<GestureHelper> create();
    ~GestureHelper() override;

    // Attaches a recogniser of every direction (the direction name does not limit it) to the
    // target; on a swipe the horizontal event comes first, then the vertical one.
    void addSwipeGesture(const std::shared_ptr<engine::display::EventDispatcher>& target, std::string_view direction,
                         double minOffset = 150, int touchesRequired = 1, double minSpeed = 2);

private:
    GestureHelper() = default;
    std::vector<std::shared_ptr<engine::input::SwipeRecognizer>> recognizers;
};

}  // namespace zumora
