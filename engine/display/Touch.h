#pragma once
#include <memory>
#include <string_view>

#include "engine/display/DisplayObject.h"

namespace engine::display {

// The names of the phases of a touch, as views compare them.
struct TouchPhase {
    inline static constexpr std::string_view BEGAN = "began";
    inline static constexpr std::string_view MOVED = "moved";
    inline static constexpr std::string_view ENDED = "ended";
    // A pointer over the stage that is not pressed.
    inline static constexpr std::string_view HOVER = "hover";
};

// One finger (or the pressed mouse) at one moment. Its target is the object its began
// phase reached; later phases keep that target wherever the finger goes.
class Touch {
public:
    Touch(int id, std::string_view phase, double globalX, double globalY, double previousX,
          double previousY, double timestampMs, std::weak_ptr<DisplayObject> target)
        : touchId(id), touchPhase(canonical(phase)), gx(globalX), gy(globalY), px(previousX), py(previousY),
          time(timestampMs), targetRef(std::move(target)) {}

    int id() const { return touchId; }
    std::string_view phase() const { return touchPhase; }
    // Position in stage units, now and at the previous phase.
    double globalX() const { return gx; }
    double globalY() const { return gy; }
    double previousGlobalX() const { return px; }
    double previousGlobalY() const { return py; }
    double timestamp() const { return time; }
    std::shared_ptr<DisplayObject> target() const { return targetRef.lock(); }
    // Position in the space of an object.
    gfx::Point getLocation(const DisplayObject& space) const { return space.globalToLocal({gx, gy}); }
    gfx::Point getPreviousLocation(const DisplayObject& space) const { return space.globalToLocal({px, py}); }
    // Movement since the previous phase, in the space of an object.
    gfx::Point getMovement(const DisplayObject& space) const;
    // True when the touch belongs to the object: its target is the object or lies below it.
    bool isTouching(const DisplayObject* object) const;

    // The phase constant equal to the text (the touch never keeps a caller's string); an
    // unknown text counts as hover.
    static std::string_view canonical(std::string_view phase) {
        for (std::string_view p : {TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED}) {
            if (p == phase) return p;
        }
        return TouchPhase::HOVER;
    }

private:
    int touchId;
    std::string_view touchPhase;
    double gx, gy, px, py, time;
    std::weak_ptr<DisplayObject> targetRef;
};

}  // namespace engine::display
