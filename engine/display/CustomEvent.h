#pragma once
#include <any>
#include <string>

#include "engine/display/Event.h"

namespace engine::display {

// A named event of the classic layer with one payload, customData. Dispatched
// synchronously; it bubbles only when asked.
class CustomEvent : public Event {
public:
    explicit CustomEvent(std::string type, std::any customData = {}, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles), data_(std::move(customData)), canCancel(cancelable) {}

    // The payload: any record, number or text; empty when none was given.
    const std::any& customData() const { return data_; }
    void setCustomData(std::any value) { data_ = std::move(value); }
    bool cancelable() const { return canCancel; }
    // Marks the default action as refused; only cancelable events take it.
    void preventDefault() { prevented = canCancel; }
    bool isDefaultPrevented() const { return prevented; }

private:
    std::any data_;
    bool canCancel;
    bool prevented = false;
};

}  // namespace engine::display
