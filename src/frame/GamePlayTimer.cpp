/*
 * Measures answer time by adding 0.1 s for each tick of one reused 100 ms ticker, so 25 ticks read
 * as about 2.5 s. Pausing or resuming before the first start does nothing.
 */
#include "frame/GamePlayTimer.h"
#include "engine/core/RunState.h"

namespace zumora {

void GamePlayTimer::startTimer() {
    time = 0;
    if (!ticker) {
        ticker = engine::anim::Timer::create(100, 0);
        // Added only when the ticker is made; adding it on each start would count every tick
        // several times.
        ticker->addTickListener([] { time += 0.1; });
    } else {
        ticker->reset();
    }
    ticker->start();
}

void GamePlayTimer::pauseTimer() {
    if (ticker) ticker->stop();
}

void GamePlayTimer::resumeTimer() {
    if (ticker) ticker->start();
}

void GamePlayTimer::dispose() {
    if (ticker) {
        ticker->stop();
        ticker->removeAllListeners();
    }
    ticker.reset();
    time = 0;
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("GamePlayTimer", engine::core::RunState::Depth::Game, [] {
        GamePlayTimer::dispose();
        GamePlayTimer::time = 0;
    });
}  // namespace

}  // namespace zumora
