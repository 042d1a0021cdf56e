#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::anim {
class Timer;
class Tween;
}  // namespace engine::anim
namespace engine::display {
class TextField;
}

namespace zumora {

// The question's time bar: a vertical bar that drains over the question's seconds, a
// countdown text, and a thirds timer whose position gives the time bonus (3, 2, 1, then 0).
//
// The operations act on the last thirds timer and the last countdown made; both are plain
// interval timers, so a stop and start waits a full interval again (a pause costs the part of
// the current third that had run), while the drain resumes where it stopped.
class TimeBarView : public engine::display::DisplayObjectContainer {
public:
    static inline constexpr std::string_view NAME = "TimeBarView";
    static inline constexpr std::string_view START_QUESTION_TIMER = "TimeBarViewstartQT";
    static inline constexpr std::string_view STOP_QUESTION_TIMER = "TimeBarViewstopQT";
    static inline constexpr std::string_view RESUME_QUESTION_TIMER = "TimeBarViewresumeQT";
    static inline constexpr std::string_view RESET_QUESTION_TIMER = "TimeBarViewresetQT";
    static inline constexpr std::string_view EXHAUST_TMER = "exhaustTmer";
    static inline constexpr std::string_view REMOVE_TIMER = "removeTimer";
    static inline constexpr std::string_view TIMER_FINISHED = "TimeBarViewfinished";

    // The current third: 3 in the first, 2, 1, then 0 when the time is over or the bar was taken
    // away. Kept between questions until the next start (3) or completion (0).
    static inline int questionTimerPos = 0;
    // Seconds left on the countdown.
    static inline int timeRemaining = 0;

    // Builds the panel, bar, frame and countdown text (showing "0").
    static std::shared_ptr<TimeBarView> create();
    TimeBarView();

    // The question's seconds from its quesTime text: a positive whole number, else 0.
    static int seconds(std::string_view quesTime);
    // The time bonus of the current third.
    static int getQuestionCoins();

    // Places the view at a design point.
    void setPos(double x, double y);
    // The thirds timer and the drain over n seconds; n of 0 ends the time at once.
    void startQuestionTimer(int n);
    // Bonus 0; the bar slides away and becomes invisible.
    void questionTimerComplete();
    // The countdown of n seconds; with 0 it shows "0" and does not tick.
    void startTimer(int n);
    void stopQuestionTimer();
    void resumeQuestionTimer();
    void stopTimer();
    void resumeTimer();
    // Countdown stopped and back at the question's seconds; then resetQuestionTimer(0).
    void resetTimer();
    // Thirds timer stopped and cleared, full bar, text n.
    void resetQuestionTimer(int n);
    // Drains the rest of the bar in 0.8 s.
    void exhaustQuestionTimer();
    // Slides the view away and hides it.
    void removeTimer();

    // What the tests and the screen trace read.
    const std::shared_ptr<engine::display::TextField>& timerTxt() const { return text; }
    double barScale() const;
    const std::shared_ptr<engine::anim::Timer>& thirdsTimer() const { return thirds; }
    const std::shared_ptr<engine::anim::Timer>& countdownTimer() const { return countdown; }

private:
    void build();
    void showNumber(int n);
    void drainTo0(double seconds);
    void stopDrain();
    void slideAway(bool fade);

    std::shared_ptr<engine::display::DisplayObjectContainer> barHolder;
    std::shared_ptr<engine::display::TextField> text;
    std::shared_ptr<engine::anim::Timer> thirds;
    std::shared_ptr<engine::anim::Timer> countdown;
    std::shared_ptr<engine::anim::Tween> drain;
    int levelTime = 0;
};

}  // namespace zumora
