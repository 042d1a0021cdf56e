#include "frame/GamePlayTimer.h"

namespace zumora {

void GamePlayTimer::startTimer() {
    time = 0;
    if (!ticker) {
        ticker = engine::anim::Timer::create(100, 0);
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

}  // namespace zumora
