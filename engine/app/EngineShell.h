#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/app/FrameTime.h"
#include "engine/display/DisplayObjectContainer.h"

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
    // What the state draws; the shell puts it on its stage while the state is current.
    virtual std::shared_ptr<display::DisplayObject> display() { return nullptr; }
};

// Named key actions of the shell ("fly" on X): whether a key is held, and whether it was
// pressed since the last logic step, which is true for exactly one step per press. Keys are
// the desktop's key codes of letters ('x', 'c').
class Keyboard {
public:
    // Names a key; naming the same action again with the same key changes nothing.
    void addKeyAction(const std::string& name, int key);
    bool isDown(const std::string& name) const;
    bool justPressed(const std::string& name) const;
    // What the desktop reports (a held key's repeats are not new presses).
    void keyDown(int key);
    void keyUp(int key);
    // A logic step has read the presses.
    void endStep() { fresh.clear(); }
    void reset();

private:
    std::map<std::string, int> actions;
    std::set<int> held;
    std::set<int> fresh;
};

// The app's engine shell, handed to a game module as its "engineRef": a current-state slot and
// a playing switch. While it plays, each frame's time is cut into fixed 60 Hz steps and the
// current state is updated once per step, so frame-counted rules hold at any display rate.
class EngineShell {
public:
    // The one shell of the app.
    static const std::shared_ptr<EngineShell>& instance();

    // Makes the state current (its display goes on the stage, then initialize is called); null
    // clears the slot. The state that was current leaves the stage but is not destroyed here:
    // its owner decides.
    void setState(std::shared_ptr<ShellState> next);
    const std::shared_ptr<ShellState>& state() const { return current; }

    // Where the states draw (the game display's stage); a state made current before it is set
    // draws nowhere.
    void setStage(std::shared_ptr<display::DisplayObjectContainer> stage) { stageRef = std::move(stage); }
    std::shared_ptr<display::DisplayObjectContainer> stage() const { return stageRef.lock(); }

    // The app's activate and deactivate events ("deactivate" when the window is minimised or
    // loses focus); a level closes the side game on it.
    void setApplication(std::shared_ptr<display::EventDispatcher> app) { appRef = std::move(app); }
    std::shared_ptr<display::EventDispatcher> application() const { return appRef.lock(); }

    bool playing() const { return isPlaying; }
    void play() { isPlaying = true; }
    // Stops the state updates only; nothing of the display is touched.
    void stop() { isPlaying = false; }

    Keyboard& keyboard() { return keys; }

    // A frame of frameMs: the logic steps due, each an update of the current state. A state
    // replaced during a step gets no further steps of that frame.
    void advance(double frameMs);

    // Forgets the state and the gathered time (tests, a new run).
    void reset();

private:
    std::shared_ptr<ShellState> current;
    std::weak_ptr<display::DisplayObjectContainer> stageRef;
    std::weak_ptr<display::EventDispatcher> appRef;
    bool isPlaying = false;
    FixedStep steps;
    Keyboard keys;
};

}  // namespace engine::app
