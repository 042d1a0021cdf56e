#pragma once
#include <memory>

#include "engine/anim/Timer.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace zumora {

// The shared "Loading" overlay: the dark backdrop, a bobbing text and a bubble rising every
// 300 ms. It runs from construction; stop() empties and detaches it, start() shows it again
// (the caller adds it to the stage).
class LoadingScreen : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr double BUBBLE_MS = 300;

    // Make it with create(): the bubble timer and the text's tween hold it weakly.
    static std::shared_ptr<LoadingScreen> create();
    // The shared overlay: made on first need, else started again.
    static std::shared_ptr<LoadingScreen> shared();

    // Adds the backdrop and the text again (text on top) and restarts the bubbles.
    void start();
    // Stops the bubbles, removes every child and detaches the overlay.
    void stop();
    // True while its bubbles rise.
    bool running() const;

protected:
    void disposeContent() override;

private:
    LoadingScreen() = default;
    void build();
    void bob();
    void addBubble();

    std::shared_ptr<engine::display::TextField> label;
    std::shared_ptr<engine::anim::Timer> bubbles;
};

}  // namespace zumora
