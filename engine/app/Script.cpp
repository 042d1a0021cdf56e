/*
 * Turns a line-based text into checked steps and plays them against the game in two ways. parse
 * gives up the whole script at the first bad line, so the players index a step's numbers without
 * checking them again. run drives a HeadlessRunner through all steps in one call, whereas
 * ScriptPlayer does a little on each frame and keeps its place in next and part. Coordinates are
 * written for a 1024 by 768 screen and scaled to the actual one.
 */
#include "engine/app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/HeadlessRunner.h"

namespace engine::app {

namespace {

using Key = display::TextInput::Key;

// The longest wait a line may ask for, and the most steps of one drag: a script is a play, not a soak.
constexpr double MAX_WAIT_MS = 10 * 60 * 1000;
// A drag step takes one frame, so at 60 frames a second this is ten seconds of movement.
constexpr int MAX_DRAG_STEPS = 600;

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The whole word must be a number: "12px" fails because parsing stops before its end. from_chars
// also accepts "inf" and "nan", which isfinite turns away, so range checks further on never meet a
// NaN.
bool number(const std::string& word, double& value) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
}

std::optional<Key> keyNamed(const std::string& name) {
    if (name == "Return" || name == "Enter") return Key::Enter;
    if (name == "Backspace") return Key::Backspace;
    if (name == "Delete") return Key::Delete;
    if (name == "Left") return Key::Left;
    if (name == "Right") return Key::Right;
    if (name == "Home") return Key::Home;
    if (name == "End") return Key::End;
    return std::nullopt;
}

}  // namespace

std::optional<Script> Script::parse(std::string_view text, std::string& error) {
    Script script;
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        auto refuse = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why + ": " + line;
            return std::nullopt;
        };
        Step step{Step::Kind::Wait, {}, {}, Key::Enter, lineNo};
        const std::string& verb = w[0];
        // Stops at the first missing or malformed word, so its result must be tested before
        // step.numbers is indexed; the conditions below rely on || for that order.
        auto numbers = [&](std::size_t from, std::size_t count) {
            for (std::size_t i = from; i < from + count; ++i) {
                double v = 0;
                if (i >= w.size() || !number(w[i], v)) return false;
                step.numbers.push_back(v);
            }
            return true;
        };
        if (verb == "wait") {
            if (w.size() != 2 || !numbers(1, 1) || step.numbers[0] < 0 || step.numbers[0] > MAX_WAIT_MS)
                return refuse("wait takes one number of milliseconds up to " + std::to_string(int(MAX_WAIT_MS)));
        } else if (verb == "tap") {
            step.kind = Step::Kind::Tap;
            if (w.size() != 3 || !numbers(1, 2)) return refuse("tap takes X and Y");
        } else if (verb == "drag") {
            step.kind = Step::Kind::Drag;
            if ((w.size() != 5 && w.size() != 6) || !numbers(1, w.size() - 1))
                return refuse("drag takes X1 Y1 X2 Y2 and optionally STEPS");
            if (step.numbers.size() == 4) step.numbers.push_back(10);
            double steps = step.numbers[4];
            if (steps < 1 || steps > MAX_DRAG_STEPS || steps != std::floor(steps))
                return refuse("drag STEPS is a whole number from 1 to " + std::to_string(MAX_DRAG_STEPS));
        } else if (verb == "type") {
            step.kind = Step::Kind::Type;
            auto at = line.find("type");
            // Cut from the raw line, not from the words, to keep the spaces inside the text and at
            // its end. Only one separator is removed: with two spaces after the verb, the text
            // starts with a space.
            std::string rest = line.substr(at + 4);
            if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
            if (rest.empty()) return refuse("type takes the text to type");
            step.text = rest;
        } else if (verb == "key") {
            step.kind = Step::Kind::Key;
            auto key = w.size() == 2 ? keyNamed(w[1]) : std::nullopt;
            if (!key) return refuse("key takes one of Return, Backspace, Delete, Left, Right, Home, End");
            step.key = *key;
        } else if (verb == "snapshot") {
            step.kind = Step::Kind::Snapshot;
            if (w.size() != 2) return refuse("snapshot takes one file name");
            step.text = w[1];
        } else {
            return refuse("unknown step \"" + verb + "\"");
        }
        script.all.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> Script::load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path.string();
        return std::nullopt;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return parse(all.str(), error);
}

bool Script::run(HeadlessRunner& runner, std::string& error) const {
    // On a 2048 by 1536 screen both factors are 2, so "tap 512 384" lands at 1024, 768.
    const double sx = runner.runtime().screenWidth() / 1024.0;
    const double sy = runner.runtime().screenHeight() / 768.0;
    for (const Step& step : all) {
        const auto& n = step.numbers;
        switch (step.kind) {
            case Step::Kind::Wait: runner.advance(n[0]); break;
            case Step::Kind::Tap: runner.tap(n[0] * sx, n[1] * sy); break;
            case Step::Kind::Drag: runner.drag(n[0] * sx, n[1] * sy, n[2] * sx, n[3] * sy, int(n[4])); break;
            // Typing takes no game time by itself; the frame lets the game react before the next
            // step.
            case Step::Kind::Type: runner.type(step.text); runner.frame(); break;
            case Step::Kind::Key: runner.press(step.key); runner.frame(); break;
            case Step::Kind::Snapshot:
                if (!runner.snapshot(step.text)) {
                    error = "script line " + std::to_string(step.line) + ": cannot write " + step.text;
                    return false;
                }
                break;
        }
    }
    return true;
}

ScriptPlayer::ScriptPlayer(Script s, Runtime& r, Snapshot shot)
    : script(std::move(s)), runtime(r), snapshot(std::move(shot)) {}

void ScriptPlayer::touch(std::string_view phase, double designX, double designY) {
    const double x = designX * runtime.screenWidth() / 1024.0, y = designY * runtime.screenHeight() / 768.0;
    // Runtime maps incoming samples back with viewportToStage, so the point goes through the
    // opposite mapping before it is injected.
    gfx::Point screen = runtime.stage()->viewportMatrix(runtime.screenWidth(), runtime.screenHeight()).transform(x, y);
    runtime.touches().inject(phase, screen.x, screen.y);
}

std::optional<double> ScriptPlayer::nextDueMs(double nowMs) const {
    if (done()) return std::nullopt;
    // waitUntil holds this step's deadline only once frame has begun the wait, which part > 0
    // shows; until then the step is due now.
    if (script.steps()[next].kind == Script::Step::Kind::Wait && part > 0) return std::max(nowMs, waitUntil);
    return nowMs;
}

void ScriptPlayer::advance() {
    ++next;
    part = 0;
}

void ScriptPlayer::frame(double nowMs) {
    // A step that sends input ends the call, so the game gets a frame to handle it. Finished waits
    // and written snapshots go on to the next step within the same call.
    while (!done()) {
        const Script::Step& step = script.steps()[next];
        const auto& n = step.numbers;
        switch (step.kind) {
            case Script::Step::Kind::Wait:
                // Only the first visit sets the deadline: a wait of 100 begun at 1000 ends at
                // 1100, and a frame at 1090 returns early. The small tolerance keeps a rounding
                // error in the summed times from costing an extra frame.
                if (part++ == 0) waitUntil = nowMs + n[0];
                if (nowMs + 1e-6 < waitUntil) return;
                advance();
                continue;
            case Script::Step::Kind::Tap:
                // Press and lift come on separate frames, with part telling which is next.
                touch(part == 0 ? display::TouchPhase::BEGAN : display::TouchPhase::ENDED, n[0], n[1]);
                if (part++ == 1) advance();
                return;
            case Script::Step::Kind::Drag: {
                // With 10 steps a drag takes 12 frames: the press at part 0, moves at parts 1 to
                // 10, the lift at part 11. From x 100 to 200, part 3 moves to 130, and part 10
                // reaches the end point exactly, where the touch is then lifted.
                const int steps = int(n[4]);
                if (part == 0) {
                    touch(display::TouchPhase::BEGAN, n[0], n[1]);
                } else if (part <= steps) {
                    double t = double(part) / steps;
                    touch(display::TouchPhase::MOVED, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
                } else {
                    touch(display::TouchPhase::ENDED, n[2], n[3]);
                    advance();
                    return;
                }
                ++part;
                return;
            }
            case Script::Step::Kind::Type:
                runtime.typeText(step.text);
                advance();
                return;
            case Script::Step::Kind::Key:
                runtime.pressKey(step.key);
                advance();
                return;
            case Script::Step::Kind::Snapshot:
                // A player without a snapshot callback fails here just as one whose callback
                // returns false. The step is not passed, so next still points at it.
                if (!snapshot || !snapshot(step.text)) {
                    failure = "script line " + std::to_string(step.line) + ": cannot write " + step.text;
                    return;
                }
                advance();
                continue;
        }
    }
}

}  // namespace engine::app
