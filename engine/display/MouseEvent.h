#pragma once
#include "engine/display/Event.h"

namespace engine::display {

// The pointer events of the classic layer: pressed or released over an object (bubbling).
// Positions are in the classic stage's units.
class MouseEvent : public Event {
public:
    inline static constexpr const char* MOUSE_DOWN = "mouseDown";
    inline static constexpr const char* MOUSE_UP = "mouseUp";

    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true), sx(stageX), sy(stageY) {}

    double stageX() const { return sx; }
    double stageY() const { return sy; }

private:
    double sx, sy;
};

}  // namespace engine::display
