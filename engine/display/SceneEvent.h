#pragma once
#include <any>
#include <string>

#include "engine/display/Event.h"

namespace engine::display {

// An event of the GPU display tree carrying one data object, readable both as customData
// and as the event's data. It has no cancelable flag.
class SceneEvent : public Event {
public:
    explicit SceneEvent(std::string type, std::any payload = {}, bool bubbles = false)
        : Event(std::move(type), bubbles, std::move(payload)) {}
    // The payload (the same object as data()).
    const std::any& customData() const { return payload; }
};

}  // namespace engine::display
