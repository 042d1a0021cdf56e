#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/TextInput.h"

namespace engine::app {

class HeadlessRunner;
class Runtime;

// A scripted play for the headless runner, one step a line:
//   wait MS                      run the game on for MS milliseconds
//   tap X Y                      a touch down and up at a point
//   drag X1 Y1 X2 Y2 [STEPS]     a touch pressed, moved in STEPS frames (10), lifted
//   type TEXT                    text typed into the field that has the keyboard
//   key NAME                     Return, Backspace, Delete, Left, Right, Home or End
//   snapshot FILE.png            the current frame as a PNG
// Points are in the 1024x768 design space and land where the game draws that point on the
// screen of any size. Empty lines and lines starting with "#" are skipped. The headless runner
// plays a script on its manual clock (run); a window plays it on the frames as they come
// (ScriptPlayer).
class Script {
public:
    struct Step {
        enum class Kind { Wait, Tap, Drag, Type, Key, Snapshot } kind;
        std::vector<double> numbers;   // wait: ms; tap: x y; drag: x1 y1 x2 y2 steps
        std::string text;              // type: the text; snapshot: the file
        display::TextInput::Key key = display::TextInput::Key::Enter;
        int line = 0;
    };

    // Reads the whole script; on the first bad line, nothing and the reason with its line number.
    static std::optional<Script> parse(std::string_view text, std::string& error);
    // Reads a script file; a file that cannot be read is an error too.
    static std::optional<Script> load(const std::filesystem::path& path, std::string& error);

    // Plays every step on the runner; false (with the reason) when a snapshot cannot be written.
    bool run(HeadlessRunner& runner, std::string& error) const;

    const std::vector<Step>& steps() const { return all; }

private:
    std::vector<Step> all;
};

// Plays a script on a runtime's frames as they come, on whatever clock the game runs (the
// window's real one): each frame, before the game's own input, the steps that are due. A touch
// step goes on over as many frames as the headless runner gives it; a wait holds the steps after
// it until the game time has passed.
class ScriptPlayer {
public:
    // Writes the frame last drawn to a PNG file; false when it cannot.
    using Snapshot = std::function<bool(const std::filesystem::path&)>;
    ScriptPlayer(Script script, Runtime& runtime, Snapshot snapshot);

    // Plays what is due at the game time nowMs.
    void frame(double nowMs);
    bool done() const { return next >= script.steps().size() || !failure.empty(); }
    // When the play has its next step due: the end of the wait under way, else now; nothing
    // once done.
    std::optional<double> nextDueMs(double nowMs) const;
    // Why the play stopped early; empty while it goes on or when it played to the end.
    const std::string& error() const { return failure; }

private:
    void touch(std::string_view phase, double designX, double designY);
    void advance();
    Script script;
    Runtime& runtime;
    Snapshot snapshot;
    std::size_t next = 0;
    int part = 0;  // frames of the current step played
    double waitUntil = 0;
    std::string failure;
};

}  // namespace engine::app
