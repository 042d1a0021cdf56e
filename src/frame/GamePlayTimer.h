#pragma once
#include <memory>

#include "engine/anim/Timer.h"

namespace zumora {

// How long the child takes to answer: counted by a 100 ms ticker, 0.1 s per tick, so time
// spent paused is never counted and a delayed tick is counted late.
class GamePlayTimer {
public:
    GamePlayTimer() = delete;

    // The answer time in seconds; anyone may read or set it.
    static inline double time = 0;

    // Sets time to 0 and (re)starts the ticker, made on first use.
    static void startTimer();
    // Stops the ticker; time keeps its value. Nothing before the first start.
    static void pauseTimer();
    // Starts the ticker again without touching time; a new full interval begins.
    static void resumeTimer();
    // Drops the ticker (tests start from a fresh run).
    static void dispose();

private:
    static inline std::shared_ptr<engine::anim::Timer> ticker;
};

}  // namespace zumora
