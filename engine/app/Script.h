#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/TextInput.h"

namespace engine::app {

class HeadlessRunner;

// A scripted play for the headless runner, one step a line:
//   wait MS                      run the game on for MS milliseconds
//   tap X Y                      a touch down and up at a point
//   drag X1 Y1 X2 Y2 [STEPS]     a touch pressed, moved in STEPS frames (10), lifted
//   type TEXT                    text typed into the field that has the keyboard
//   key NAME                     Return, Backspace, Delete, Left, Right, Home or End
//   snapshot FILE.png            the current frame as a PNG
// Points are in the 1024x768 design space and land where the game draws that point on the
// screen of any size. Empty lines and lines starting with "#" are skipped.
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

}  // namespace engine::app
