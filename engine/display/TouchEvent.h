#pragma once
#include <optional>
#include <vector>

#include "engine/display/Event.h"
#include "engine/display/Touch.h"

namespace engine::display {

// The touch event of the display tree ("touch", bubbling): the touches that changed.
class TouchEvent : public Event {
public:
    inline static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), list(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return list; }
    // The touches that belong to the object, optionally of one phase only.
    std::vector<Touch> getTouches(const DisplayObject* target,
                                  std::optional<std::string_view> phase = std::nullopt) const;
    // The first of them, if any.
    std::optional<Touch> getTouch(const DisplayObject* target,
                                  std::optional<std::string_view> phase = std::nullopt) const;
    // True when some touch belongs to the object.
    bool interactsWith(const DisplayObject* target) const { return getTouch(target).has_value(); }

private:
    std::vector<Touch> list;
};

}  // namespace engine::display
