#pragma once
#include <memory>

#include "engine/app/FrameTime.h"

namespace engine::app {

// What the engine shell runs: one state at a time (a level of a game module), updated on the
// fixed 60 Hz logic step.
class ShellState {
public:
    virtual ~ShellState() = default;
    // Called once when the state becomes the shell's current state.
    virtual void initialize() {}
    // One logic step of dt seconds.
    virtual void update(double dt) = 0;
    // Ends the state: everything it started stops. Called at most once by the shell.
    virtual void destroy() {}
};

// The app's engine shell, handed to a game module as its "engineRef": a current-state slot and
// a playing switch. While it plays, each frame's time is cut into fixed 60 Hz steps and the
// current state is updated once per step, so frame-counted rules hold at any display rate.
class EngineShell {
public:
    // The one shell of the app.
    static const std::shared_ptr<EngineShell>& instance();

    // Makes the state current (initialize is called); null clears the slot. The state that was
    // current is not destroyed here: its owner decides.
    void setState(std::shared_ptr<ShellState> next);
    const std::shared_ptr<ShellState>& state() const { return current; }

    bool playing() const { return isPlaying; }
    void play() { isPlaying = true; }
    // Stops the state updates only; nothing of the display is touched.
    void stop() { isPlaying = false; }

    // A frame of frameMs: the logic steps due, each an update of the current state. A state
    // replaced during a step gets no further steps of that frame.
    void advance(double frameMs);

    // Forgets the state and the gathered time (tests, a new run).
    void reset();

private:
    std::shared_ptr<ShellState> current;
    bool isPlaying = false;
    FixedStep steps;
};

}  // namespace engine::app
