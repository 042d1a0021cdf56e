#pragma once
#include <any>
#include <memory>
#include <string>

namespace engine::display {

class EventDispatcher;

// Where a dispatch is while a listener runs.
enum class EventPhase { Capturing, AtTarget, Bubbling };

// A typed event. The dispatcher holds target and currentTarget strongly until the dispatch
// returns, so a listener may remove or dispose them safely.
class Event {
public:
    inline static constexpr const char* ADDED = "added";
    inline static constexpr const char* REMOVED = "removed";
    inline static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    inline static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    inline static constexpr const char* COMPLETE = "complete";
    inline static constexpr const char* TRIGGERED = "triggered";
    inline static constexpr const char* ACTIVATE = "activate";
    inline static constexpr const char* DEACTIVATE = "deactivate";
    // On the application: its window lost the keyboard focus but stays on screen (another
    // window in front, a notification); the application is still in the foreground.
    inline static constexpr const char* FOCUS_LOST = "focusLost";

    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : payload(std::move(data)), eventType(std::move(type)), bubbling(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return eventType; }
    bool bubbles() const { return bubbling; }
    // The data object the event carries (may be empty).
    const std::any& data() const { return payload; }
    // The object the event was dispatched on, and the one whose listeners run now.
    const std::shared_ptr<EventDispatcher>& target() const { return targetRef; }
    const std::shared_ptr<EventDispatcher>& currentTarget() const { return currentRef; }
    EventPhase eventPhase() const { return phaseNow; }
    // No further object receives the event; the current object's other listeners still run.
    void stopPropagation() { stopped = true; }
    // Not even the current object's remaining listeners run.
    void stopImmediatePropagation() { stopped = stoppedNow = true; }
    bool isPropagationStopped() const { return stopped; }

protected:
    std::any payload;

private:
    friend class EventDispatcher;
    std::string eventType;
    bool bubbling;
    std::shared_ptr<EventDispatcher> targetRef;
    std::shared_ptr<EventDispatcher> currentRef;
    EventPhase phaseNow = EventPhase::AtTarget;
    bool stopped = false;
    bool stoppedNow = false;
};

}  // namespace engine::display
