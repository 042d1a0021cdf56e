/*
 * Turns time-bar notifications into calls on a single TimeBarView that is made at registration.
 * Most notifications drive two timers on the view, the question timer and the plain timer, and
 * start, stop, resume and reset each touch both so that they stay in step. Until onRegister() has
 * made the bar, notifications are ignored.
 */
#include "screens/level/TopPanelMediator.h"

#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "view/display/starHelper.h"
#include "view/components/TimeBarView.h"

namespace zumora {

TopPanelMediator::TopPanelMediator() : Mediator(NAME) {}

std::vector<std::string> TopPanelMediator::listNotificationInterests() const {
    return {std::string(TimeBarView::START_QUESTION_TIMER), std::string(TimeBarView::STOP_QUESTION_TIMER),
            std::string(TimeBarView::RESUME_QUESTION_TIMER), std::string(TimeBarView::RESET_QUESTION_TIMER),
            std::string(TimeBarView::EXHAUST_TMER), std::string(TimeBarView::REMOVE_TIMER)};
}

void TopPanelMediator::onRegister() {
    view = TimeBarView::create();
    if (auto stage = starHelper::stageRef) stage->addChild(view);
    place();
}

void TopPanelMediator::onRemove() {
    if (!view) return;
    // Detached and disposed: its timers stop and its slides and drain end here, not over the
    // next screen.
    starHelper::remove(view);
}

void TopPanelMediator::place() {
    // A slide still under way would carry the bar off again.
    engine::anim::Juggler::main().killTweensOf(std::static_pointer_cast<engine::display::DisplayObject>(view));
    view->setPos(23.1, 19.95);
}

void TopPanelMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (!view) return;
    const std::string& name = notification.getName();
    // The body is optional, and the pointer is null when no string came with the notification. A
    // start then parses an empty string, while a reset uses 0 seconds.
    const std::string* time = notification.bodyAs<std::string>();
    if (name == TimeBarView::START_QUESTION_TIMER) {
        int n = TimeBarView::seconds(time ? *time : std::string());
        // Must precede the start calls, because place() kills the tweens on the bar and would also
        // end one they had just begun there.
        place();
        // If there was no stage at registration, this is where the bar is first attached.
        if (auto stage = starHelper::stageRef) stage->addChild(view);
        view->setVisible(true);
        view->startQuestionTimer(n);
        view->startTimer(n);
    } else if (name == TimeBarView::STOP_QUESTION_TIMER) {
        view->stopQuestionTimer();
        view->stopTimer();
    } else if (name == TimeBarView::RESUME_QUESTION_TIMER) {
        view->resumeQuestionTimer();
        view->resumeTimer();
    } else if (name == TimeBarView::RESET_QUESTION_TIMER) {
        view->setVisible(true);
        view->resetTimer();
        view->resetQuestionTimer(time ? TimeBarView::seconds(*time) : 0);
    } else if (name == TimeBarView::EXHAUST_TMER) {
        view->exhaustQuestionTimer();
    } else if (name == TimeBarView::REMOVE_TIMER) {
        // The view pointer is kept, so a later start notification can attach and show the same bar
        // again.
        view->removeTimer();
        view->resetQuestionTimer(0);
        view->resetTimer();
        view->questionTimerComplete();
    }
}

}  // namespace zumora
