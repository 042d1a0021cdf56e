#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/EventDispatcher.h"
#include "engine/mvc/Mediator.h"
#include "model/platform/PlatformItemVO.h"
#include "mechanics/MechanicView.h"

namespace engine::display {
class DisplayObjectContainer;
class Event;
}  // namespace engine::display

namespace zumora {

class LevelProxy;
class QuestionVO;

// The questions of one level play: for each it takes the next question from the level, resets
// the time bar, builds the view of the question's mechanic and listens for its answer events.
// Right pops become coin feedback; wrong answers become negative feedback, and in a row a pause
// with a hint and then a skip. A completed question pays its time bonus and is recorded in the
// level summary; after the level's question count the play area reports "levelComplete".
class PlayAreaMediator : public engine::mvc::Mediator {
public:
    static inline constexpr const char* NAME = "PlayAreaMediator";
    static inline constexpr std::string_view START_TIMER = MechanicView::START_TIMER;
    static inline constexpr std::string_view ON_CORRECT_ANS = MechanicView::ON_CORRECT_ANS;
    static inline constexpr std::string_view ON_WRONG_ANS = MechanicView::ON_WRONG_ANS;
    static inline constexpr std::string_view ON_COMPLETE_QUESTION = MechanicView::ON_COMPLETE_QUESTION;
    // The mechanics in the order of mechanicCountArr.
    static inline constexpr std::array<std::string_view, 5> MECHANICS = {"LinePop", "DragPop", "Mcq", "SkipCounting",
                                                                       "Sorting"};
    // Where the time bonus flies from, in design units.
    static inline constexpr double BONUS_X = 60, BONUS_Y = 400;
    // The skip after the third wrong answer in a row, and the step to the next question (s).
    static inline constexpr double SKIP_SECONDS = 0.5, NEXT_SECONDS = 0.7;

    // The play area's layer on the classic display list, hidden and shown with the question's view
    // (kept with the mechanics, which empty it).
    static inline std::shared_ptr<engine::display::DisplayObjectContainer>& medView = MechanicView::medView;

    PlayAreaMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    // Shows the first question and starts the level clock.
    void onRegister() override;
    // Takes the view away, cancels the loop's delays (all tweens are killed) and stops listening.
    void onRemove() override;

    // Starts the next question.
    void startMechanicView();
    // The summary step of a completed question.
    void updateLevelSummary(bool correct = true);
    // Pause (the menu, or the second wrong answer in a row) and resume.
    void pauseGame(bool visibility = false);
    void resumeGame();

    // What the tests and the screen trace read.
    const std::shared_ptr<MechanicView>& currentView() const { return view; }
    const std::shared_ptr<QuestionVO>& currentQuestion() const { return question; }
    const std::array<int, 5>& mechanicCountArr() const { return mechanicCounts; }
    bool isPaused() const { return paused; }
    // The level's results are settled: every question is complete, or the last one has had its
    // last answer (its last right pop, or the wrong answer that skips it) and only its
    // completion is still to come. From here on nothing pressed may turn the level into a quit.
    bool levelSettled() const;

private:
    void listen();
    void stopListening();
    void onStartTimer();
    void onCorrectAns(const FeedbackPayload& payload);
    void onWrongAns();
    void onCompleteQuestion();
    void completeQuestion();
    void nextStep();
    void endLevel();
    void skipUnknownMechanic();
    void skipQuestion();
    void removeView();
    void showView(bool shown);
    // Writes the question's screen trace line once its bubbles stand.
    void traceQuestion();
    std::shared_ptr<LevelProxy> level() const;

    std::shared_ptr<QuestionVO> question;
    std::shared_ptr<MechanicView> view;
    std::array<int, 5> mechanicCounts{};
    bool completeBool = true;
    bool curQuesCorr = true;
    int attemptNo = 0;
    double wrgCount = 0;
    double inRowWrgCount = 0;
    double totCoins = 0;
    int itemPos = 0;
    double wrongTotal = 0;  // wrong answers in the whole play, for the screen trace
    // The screen trace's line of the question is still to be written: a mechanic may place its
    // bubbles one after another, and the line waits until they all stand (its timer starts).
    bool questionTraceDue = false;
    // Per-question records in the order first completed; the question object is the key.
    std::vector<std::pair<std::shared_ptr<QuestionVO>, PlatformItemVO>> records;

    std::vector<std::pair<std::string, engine::display::EventDispatcher::Token>> listeners;
    bool hearsCompletion = false;
    bool skipping = false;
    // While paused, the answer time's start and the question's completion wait for the resume.
    bool paused = false;
    std::vector<std::string_view> deferred;
};

}  // namespace zumora
