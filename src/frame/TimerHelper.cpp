/*
 * Wraps one engine timer and at most one tick handler, keeping the handler's token so that it can
 * be detached while the timer runs on.
 */
#include "frame/TimerHelper.h"

namespace zumora {

TimerHelper::TimerHelper(const engine::anim::OwnerRef& owner, double delayMs, int repeatCount,
                         std::function<void()> handler)
    : timer(engine::anim::Timer::create(delayMs, repeatCount)) {
    timer->setOwner(owner);
    if (handler) {
        tickToken = timer->addTickListener(std::move(handler), owner);
        hasHandler = true;
    }
}

// A timer its owner forgot to stop must not tick into a destroyed owner.
TimerHelper::~TimerHelper() {
    // Other holders may share the timer, so it is stopped and emptied rather than just released.
    timer->stop();
    timer->removeAllListeners();
}

void TimerHelper::start() { timer->start(); }
void TimerHelper::stop() { timer->stop(); }

void TimerHelper::removeHandler() {
    // Makes a repeated call, or one without a handler, do nothing.
    if (!hasHandler) return;
    timer->removeListener(tickToken);
    hasHandler = false;
}

bool TimerHelper::running() const { return timer->isRunning(); }
int TimerHelper::currentCount() const { return timer->currentCount(); }

}  // namespace zumora
