#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/device/CallJournal.h"
#include "engine/device/Installable.h"

namespace engine::device {

class LocalSessionAnalytics;

// The session-recording analytics service as the game uses it: started with the edition's key
// and the device id as user id, told the screen names and named events, paused and resumed.
class SessionAnalytics : public Installable<SessionAnalytics, LocalSessionAnalytics> {
public:
    using Properties = std::map<std::string, std::string>;

    virtual ~SessionAnalytics() = default;
    // Starts the service with its key and the user id.
    virtual void start(const std::string& key, const std::string& userId) = 0;
    // Names the screen now shown.
    virtual void screen(const std::string& name) = 0;
    // A named event without properties.
    virtual void event(const std::string& name) = 0;
    // A named event with a key/value property table.
    virtual void event(const std::string& name, const Properties& properties) = 0;
    // Holds and continues the recording.
    virtual void pause() = 0;
    virtual void resume() = 0;

};

// The desktop stand-in: no such service exists here, so each call is noted in a journal on
// this machine and nothing is sent. The key and the user id are kept only as "set" or "empty".
class LocalSessionAnalytics final : public SessionAnalytics {
public:
    void start(const std::string& key, const std::string& userId) override;
    void screen(const std::string& name) override;
    void event(const std::string& name) override;
    void event(const std::string& name, const Properties& properties) override;
    void pause() override;
    void resume() override;
    // True between start and the end of the run.
    bool started() const { return running; }
    // What was asked, oldest first (operations "start", "screen", "event", "pause", "resume";
    // an event's arguments are its name, then "key=value" per property).
    const CallJournal& journal() const { return calls; }

private:
    CallJournal calls;
    bool running = false;
};

}  // namespace engine::device
