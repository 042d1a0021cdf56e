#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/app/EngineShell.h"

using engine::app::EngineShell;
using engine::app::FixedStep;

namespace {

struct CountingState : engine::app::ShellState {
    int initialized = 0;
    std::vector<double> steps;
    std::function<void()> onStep;
    void initialize() override { ++initialized; }
    void update(double dt) override {
        steps.push_back(dt);
        if (onStep) onStep();
    }
};

// The state runs on fixed 1/60 s steps whatever the display's rate, and only while playing.
TEST(EngineShell, UpdatesTheStateOnFixedStepsWhilePlaying) {
    EngineShell shell;
    auto state = std::make_shared<CountingState>();
    shell.setState(state);
    EXPECT_EQ(state->initialized, 1);
    shell.advance(1000.0 / 30);
    EXPECT_TRUE(state->steps.empty());
    shell.play();
    for (int frame = 0; frame < 144; ++frame) shell.advance(1000.0 / 144);  // one second at 144 Hz
    EXPECT_NEAR(static_cast<double>(state->steps.size()), 60, 1);
    for (double dt : state->steps) EXPECT_DOUBLE_EQ(dt, FixedStep::STEP_MS / 1000);
    shell.stop();
    shell.advance(1000);
    EXPECT_NEAR(static_cast<double>(state->steps.size()), 60, 1);
}

// A state that replaces itself (a new run) or stops the shell (the exit) gets no more steps of
// that frame, and the state that replaced it starts on the next frame.
TEST(EngineShell, AStateReplacedOrStoppedInItsStepGetsNoMoreSteps) {
    EngineShell shell;
    auto first = std::make_shared<CountingState>();
    auto second = std::make_shared<CountingState>();
    first->onStep = [&] { shell.setState(second); };
    shell.setState(first);
    shell.play();
    shell.advance(5 * FixedStep::STEP_MS);
    EXPECT_EQ(first->steps.size(), 1u);
    EXPECT_TRUE(second->steps.empty());
    second->onStep = [&] { shell.stop(); };
    shell.advance(5 * FixedStep::STEP_MS);
    EXPECT_EQ(second->steps.size(), 1u);
    EXPECT_FALSE(shell.playing());
    EXPECT_EQ(shell.state(), second);  // stop leaves the state and the display alone
}

// A key action reports a press for exactly one logic step, however many frames pass before the
// step and however long the key is held; a press while the shell is held is not kept.
TEST(EngineShell, AKeyPressCountsInExactlyOneStep) {
    struct Reader : engine::app::ShellState {
        EngineShell* shell = nullptr;
        std::string seen;
        void update(double) override {
            seen += shell->keyboard().justPressed("boost") ? "P" : (shell->keyboard().isDown("boost") ? "h" : ".");
        }
    };
    EngineShell shell;
    auto reader = std::make_shared<Reader>();
    reader->shell = &shell;
    shell.keyboard().addKeyAction("boost", 'c');
    shell.keyboard().addKeyAction("boost", 'c');
    shell.setState(reader);
    shell.play();
    double step = FixedStep::STEP_MS;
    shell.keyboard().keyDown('c');
    shell.advance(step / 3);  // no step due in this frame yet
    shell.advance(step);
    shell.keyboard().keyDown('c');  // the desktop's repeat of a held key
    shell.advance(step);
    shell.keyboard().keyUp('c');
    shell.advance(step);
    shell.keyboard().keyDown('c');  // pressed and let go between two steps
    shell.keyboard().keyUp('c');
    shell.advance(step);
    shell.stop();
    shell.keyboard().keyDown('c');
    shell.advance(step);
    shell.keyboard().keyUp('c');
    shell.play();
    shell.advance(step);
    EXPECT_EQ(reader->seen.substr(0, 4), "Ph.P");
    EXPECT_EQ(reader->seen.substr(4), ".");
    EXPECT_FALSE(shell.keyboard().justPressed("fly"));
}

}  // namespace
