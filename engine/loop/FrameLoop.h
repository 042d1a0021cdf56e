#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::loop {

// The steps of one frame, run in this order.
enum class FramePhase { Input, Timers, Animation, Network, Draw };

// One frame of the game: every registered step, phase by phase, in the order added. Other
// parts of the engine register here (the network poll, the clocks) without knowing who runs
// the frames: the window loop or the headless runner.
class FrameLoop : public std::enable_shared_from_this<FrameLoop> {
public:
    using Step = std::function<void(double elapsedMs)>;
    using Token = std::uint64_t;

    // Adds a step to a phase; the token removes it. A busy step (background work moving on
    // frame by frame) keeps the frames coming while it stands; the others let the window
    // loop sleep until something is due.
    Token add(FramePhase phase, Step step, bool busy = false);
    // Removes a step; safe during a frame (the step is not run again).
    void remove(Token token);
    // True while the step of that token stands (added and not removed).
    bool has(Token token) const;
    // Runs one frame that covers elapsedMs of time.
    void runFrame(double elapsedMs);
    // True while a busy step stands.
    bool busy() const;
    // Frames run so far.
    std::uint64_t frameCount() const { return frames; }

    // The loop of the run; the app and the headless runner install theirs.
    static FrameLoop& current();
    // Installs a loop (null restores the default). Returns the previous one.
    static std::shared_ptr<FrameLoop> install(std::shared_ptr<FrameLoop> loop);

private:
    struct Entry {
        Token token;
        FramePhase phase;
        Step step;
        bool busy = false;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Token nextToken = 1;
    std::uint64_t frames = 0;
};

}  // namespace engine::loop
