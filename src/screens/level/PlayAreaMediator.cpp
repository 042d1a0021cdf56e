/*
 * Drives the question loop of a level. startMechanicView fetches a question and shows its
 * mechanic, stage events report the answers, and completeQuestion books the result and schedules
 * nextStep, which starts the next question or ends the level. Three flags steer this: completeBool
 * says that the current question is done and a new one may be fetched, hearsCompletion says
 * whether a completion event still counts, and paused sends timer starts and completions to the
 * deferred list until resumeGame replays them. The waits between steps run on the main juggler, so
 * a pause holds them too.
 */
#include "screens/level/PlayAreaMediator.h"

#include <cmath>

#include "model/AppConstants.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timer.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "frame/Dates.h"
#include "frame/Effects.h"
#include "frame/GamePlayTimer.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "maths/questions/QuestionVO.h"
#include "model/platform/LevelSummaryVO.h"
#include "view/display/starHelper.h"
#include "view/components/InstructionScreen.h"
#include "view/components/ProgressBar.h"
#include "view/components/TimeBarView.h"
#include "mechanics/FeedBackMediator.h"
#include "screens/level/GameScreenMediator.h"
#include "frame/PlayTrace.h"

namespace zumora {

namespace {

engine::anim::Juggler& clock() { return engine::anim::Juggler::main(); }

void trace(const std::string& text) { engine::core::Trace::log("playarea", text); }

}  // namespace

PlayAreaMediator::PlayAreaMediator() : Mediator(NAME) {
    medView = std::make_shared<engine::display::DisplayObjectContainer>();
    if (auto root = AppConstants::stageRef) root->addChild(medView);
}

std::vector<std::string> PlayAreaMediator::listNotificationInterests() const {
    return {std::string(AppConstants::PAUSE_GAME), std::string(AppConstants::RESUME_GAME)};
}

void PlayAreaMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() == AppConstants::PAUSE_GAME) pauseGame();
    else if (notification.getName() == AppConstants::RESUME_GAME) resumeGame();
}

std::shared_ptr<LevelProxy> PlayAreaMediator::level() const {
    return engine::mvc::Facade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
}

void PlayAreaMediator::onRegister() {
    itemPos = 0;
    startMechanicView();
    // The level clock runs on through pauses; the quit record and the score screen stop and read it.
    if (auto lp = level()) {
        if (lp->totLevelTime) lp->totLevelTime->stop();
        lp->totLevelTime = engine::anim::Timer::create(100, 0);
        lp->totLevelTime->start();
    }
}

void PlayAreaMediator::onRemove() {
    removeView();
    // This acts on the shared main juggler, not just on the calls made here. Pending steps such as
    // nextStep must not run once the view is gone.
    clock().killAll();
    deferred.clear();
    if (medView) {
        medView->removeChildren();
        FWHelper::remove(medView);
    }
    FWHelper::removeAll();
    stopListening();
}

// Called again for every question that is started. Listeners stay attached between questions, so
// the later calls mainly turn hearsCompletion back on; without a stage it stays as it was.
void PlayAreaMediator::listen() {
    auto stage = AppConstants::stage;
    if (!stage) return;
    auto add = [&](std::string_view type, std::function<void(engine::display::Event&)> fn) {
        for (const auto& [name, token] : listeners)
            if (name == type) return;  // a listener already attached is not attached twice
        listeners.emplace_back(std::string(type), stage->addEventListener(std::string(type), scope(), std::move(fn)));
    };
    add(START_TIMER, [this](engine::display::Event&) { onStartTimer(); });
    add(ON_CORRECT_ANS, [this](engine::display::Event& event) {
        auto* custom = dynamic_cast<engine::display::CustomEvent*>(&event);
        // The pointer form of any_cast gives null for a body of another type. The answer then
        // still counts, with a default payload.
        const auto* payload = custom ? std::any_cast<FeedbackPayload>(&custom->customData()) : nullptr;
        onCorrectAns(payload ? *payload : FeedbackPayload{});
    });
    add(ON_WRONG_ANS, [this](engine::display::Event&) { onWrongAns(); });
    add(ON_COMPLETE_QUESTION, [this](engine::display::Event&) { onCompleteQuestion(); });
    add(MechanicView::BUBBLES_PLACED, [this](engine::display::Event&) {
        if (view && view->bubblesPlaced()) traceQuestion();
    });
    hearsCompletion = true;
}

void PlayAreaMediator::stopListening() {
    auto stage = AppConstants::stage;
    for (const auto& [name, token] : listeners)
        if (stage) stage->removeEventListener(name, token);
    listeners.clear();
    hearsCompletion = false;
}

// Fetches a new question only when completeBool is set; otherwise it starts the current one again.
// Per-question state is reset here, while the wrong-answer counters and coins are cleared by
// updateLevelSummary.
void PlayAreaMediator::startMechanicView() {
    if (completeBool) {
        completeBool = false;
        auto lp = level();
        question = lp ? lp->getQuestionVOByType() : nullptr;
        if (!question) {
            // Nothing left to ask: the level ends as played so far instead of waiting for ever.
            trace("no question to ask after " + std::to_string(int(AppConstants::totalQuestions)) +
                  " questions; the level ends");
            endLevel();
            return;
        }
    }
    if (!question) return;
    sendNotification(std::string(TimeBarView::RESET_QUESTION_TIMER), question->quesTime);
    listen();
    curQuesCorr = true;
    attemptNo = 0;
    skipping = false;
    for (std::size_t i = 0; i < MECHANICS.size(); ++i) {
        if (MECHANICS[i] != question->mechanicType) continue;
        // Takes the count before it is raised, so a mechanic whose count is 0 also sets
        // instructionFlag, and its next question sees 1.
        AppConstants::curMechanicCount = mechanicCounts[i];
        if (mechanicCounts[i]++ == 0) AppConstants::instructionFlag = true;
    }
    view = MechanicViews::create(question);
    if (!view) {
        skipUnknownMechanic();
        return;
    }
    if (auto stage = starHelper::stageRef) stage->addChild(view);
    questionTraceDue = true;
    // A mechanic that lays out all its bubbles at once has placed them already.
    if (view->bubblesPlaced()) traceQuestion();
    if (question->bubbles.empty()) {
        traceQuestion();
        // Nothing to tap: neither a completion nor three wrong answers could ever come, so the
        // question is skipped as after three wrong answers.
        trace("item " + question->itemID + " has no bubbles to answer with; skipped");
        sendNotification(std::string(TimeBarView::REMOVE_TIMER));
        // It is recorded as not answered right, with no attempt.
        curQuesCorr = false;
        if (auto lp = level()) lp->curQuesAns = 0;
        // A wrgCount above zero makes updateLevelSummary write isCorret as 0, although no answer
        // was given.
        ++wrgCount;
        skipQuestion();
    }
}

void PlayAreaMediator::skipUnknownMechanic() {
    // A question no mechanic can show is passed over: no pops, no bonus, no record.
    trace("item " + question->itemID + " names no known mechanic (\"" + question->mechanicType + "\"); skipped");
    // No completion event may finish this question as well, since that would count it twice.
    // completeBool makes the next start fetch another question, and the raised total keeps the
    // level moving towards its end.
    hearsCompletion = false;
    completeBool = true;
    AppConstants::totalQuestions += 1;
    clock().delayedCall(NEXT_SECONDS, [this] { nextStep(); }, scope());
}

void PlayAreaMediator::traceQuestion() {
    // Several places call this as soon as the layout may be ready; the flag lets only the first
    // call for a shown question through.
    if (!questionTraceDue || !question) return;
    questionTraceDue = false;
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    PlayTrace::Layout layout;
    if (view) {
        for (const auto& bubble : view->bubbles())
            if (bubble) layout.bubbles.push_back({bubble, view->judgedBy(*bubble), view->dropPoint(*bubble)});
        for (const auto& end : view->lineEnds()) layout.lineEnds.push_back({end.text, end.at});
        layout.order = view->wantedOrder();
    }
    trace->question(*question, layout);
}

// Tells whether the level's outcome is fixed even if its last question is still on screen. With
// LEVEL_QUES at 10, a total of 10 is settled and 8 is not. At 9 it depends on the tenth question
// being skipped or answered; completeBool still set means the tenth has not started yet.
bool PlayAreaMediator::levelSettled() const {
    if (LevelProxy::LEVEL_QUES <= 0) return false;
    if (AppConstants::totalQuestions >= LevelProxy::LEVEL_QUES) return true;
    if (AppConstants::totalQuestions + 1 < LevelProxy::LEVEL_QUES || completeBool) return false;
    return skipping || (view && view->answered());
}

void PlayAreaMediator::onStartTimer() {
    if (!question) return;
    traceQuestion();
    // The start is replayed by resumeGame, so the question timer does not begin behind a pause.
    if (paused) {
        deferred.push_back(START_TIMER);
        return;
    }
    sendNotification(std::string(TimeBarView::RESET_QUESTION_TIMER));
    sendNotification(std::string(TimeBarView::START_QUESTION_TIMER), question->quesTime);
    GamePlayTimer::startTimer();
}

void PlayAreaMediator::onCorrectAns(const FeedbackPayload& payload) {
    auto lp = level();
    // Counts a right answer only if no wrong one came since the question began or since the last
    // right one. For right, wrong, right, right the total rises by 2: the third answer only sets
    // the flag again.
    if (curQuesCorr && lp) lp->totalCorrect += 1;
    ++attemptNo;
    curQuesCorr = true;
    if (lp) lp->curQuesAns = 1;
    sendNotification(std::string(FeedBackMediator::POSITIVE_FEEDBACK), payload);
    totCoins += payload.coins;
    inRowWrgCount = 0;
}

// The reaction grows with wrong answers in a row: the second pauses the game and opens the hint,
// the third skips the question. A right answer starts the row afresh. Once a question is skipping
// or complete, further wrong answers are still counted but cannot schedule a second completion.
void PlayAreaMediator::onWrongAns() {
    auto lp = level();
    curQuesCorr = false;
    if (lp) lp->curQuesAns = 0;
    ++wrgCount;
    ++wrongTotal;
    ++inRowWrgCount;
    ++attemptNo;
    sendNotification(std::string(FeedBackMediator::NEGATIVE_FEEDBACK));
    sendNotification(std::string(TimeBarView::REMOVE_TIMER));
    if (inRowWrgCount == 2) {
        pauseGame();
        // The hint may call back after this mediator is gone, so the owner is tested before
        // anything reached through this is used.
        engine::anim::OwnerRef owner = scope();
        if (view) view->initHintView([this, owner] {
            if (!owner.expired()) resumeGame();
        });
    } else if (inRowWrgCount >= 3 && !skipping && hearsCompletion) {
        skipQuestion();
    }
}

void PlayAreaMediator::skipQuestion() {
    // The bubbles go at once, and the question completes half a second later.
    skipping = true;
    // The demonstration ends with its question: a flag left on would make the next drag
    // question take its first drag for the demonstration's end.
    InstructionScreen::loop = false;
    InstructionScreen::popBubble(false, false);
    if (view) {
        view->removeAllBubbles();
        if (view->mechanicName() == "LinePop") view->remove();
    }
    // From here completion events are ignored; the delayed call goes straight to completeQuestion,
    // which does not test this flag.
    hearsCompletion = false;
    clock().delayedCall(SKIP_SECONDS, [this] { completeQuestion(); }, scope());
}

void PlayAreaMediator::onCompleteQuestion() {
    if (!hearsCompletion) return;  // a question already complete, or being skipped
    if (paused) {
        // Repeated completions during one pause may queue up more than once. The first one
        // replayed clears hearsCompletion, and the others are then passed over.
        deferred.push_back(ON_COMPLETE_QUESTION);
        return;
    }
    completeQuestion();
}

// Closes the question for both the answered and the skipped path. The bonus must join totCoins
// before updateLevelSummary, which stores the coins and sets them back to zero.
void PlayAreaMediator::completeQuestion() {
    hearsCompletion = false;
    completeBool = true;
    sendNotification(std::string(TimeBarView::EXHAUST_TMER));
    auto lp = level();
    // The adaptive order records an answer when it hands out the next question; the last one
    // is recorded here, before its bonus recounts the stars.
    if (lp && LevelProxy::SEQUENCE == "IRT" && AppConstants::totalQuestions + 1 >= LevelProxy::LEVEL_QUES)
        lp->recordIrtAnswer();
    const double bonus = TimeBarView::getQuestionCoins();
    sendNotification(std::string(FeedBackMediator::POSITIVE_FEEDBACK),
                     FeedbackPayload{bonus, {starHelper::getXPos(BONUS_X), starHelper::getYPos(BONUS_Y)}});
    totCoins += bonus;
    // Keeps the view alive to the end of this method after removeView lets go of it. The delayed
    // call has only a weak pointer, so it reaches a LinePop view only if something else still
    // holds it.
    auto shown = view;
    removeView();
    updateLevelSummary();
    // Raised only after the steps above, so during the tenth question the total is still 9, which
    // is why the last-question test adds 1.
    AppConstants::totalQuestions += 1;
    std::weak_ptr<MechanicView> weakView = shown;
    clock().delayedCall(
        NEXT_SECONDS,
        [this, weakView] {
            if (auto line = weakView.lock(); line && line->mechanicName() == "LinePop") line->remove();
            nextStep();
        },
        scope());
}

void PlayAreaMediator::nextStep() {
    sendNotification(std::string(TimeBarView::RESET_QUESTION_TIMER));
    // Also past the count: a level whose count was not reached exactly still ends.
    if (AppConstants::totalQuestions >= LevelProxy::LEVEL_QUES) {
        endLevel();
        return;
    }
    sendNotification(std::string(ProgressBar::UPDATE_PROGRESS));
    startMechanicView();
}

void PlayAreaMediator::endLevel() {
    // The list is cleared before it is filled, so ending twice would not double the records. The
    // tally below is sent in either case; its wrong figure counts wrong answers, not questions.
    if (!AppConstants::activityBool && GameScreenMediator::levelSummaryVO) {
        auto& items = GameScreenMediator::levelSummaryVO->itemData;
        items.clear();
        for (const auto& [key, record] : records) items.push_back(record);
    }
    auto lp = level();
    sendNotification(std::string(AppConstants::LEVEL_COMPLETE),
                     GameScreenMediator::LevelTally{ProgressProxy::curMicroLevlName, AppConstants::totalQuestions,
                                                    lp ? lp->totalCorrect : 0, double(wrongTotal)});
}

void PlayAreaMediator::removeView() {
    if (!view) return;
    // The member is emptied before the view is taken down, so a call that comes back here during
    // the removal finds nothing to remove.
    auto gone = std::move(view);
    view.reset();
    gone->remove();
    gone->removeFromParent(true);
}

// Books the finished question into its record and the level's summary. The record is looked up by
// the question object: a new one gets its position, coins and correctness, while one already there
// only has its attempts replaced and its time added to. Wrong, wrong, right gives isCorret 0 and
// three attempts.
void PlayAreaMediator::updateLevelSummary(bool) {
    GamePlayTimer::pauseTimer();
    if (!GameScreenMediator::levelSummaryVO) GameScreenMediator::levelSummaryVO = std::make_shared<LevelSummaryVO>();
    LevelSummaryVO& summary = *GameScreenMediator::levelSummaryVO;
    const std::shared_ptr<QuestionVO>& asked = question;
    PlatformItemVO* record = nullptr;
    for (auto& [key, item] : records)
        if (key == asked) record = &item;
    if (!record) {
        PlatformItemVO item;
        item.isCorret = wrgCount == 0 ? 1 : 0;
        item.coins = static_cast<int>(totCoins);
        item.item_pos = ++itemPos;
        item.itemID = asked ? asked->itemID : std::string();
        item.timestamp = FWHelper::getISODate(FWHelper::getGMTTimeStamp()).value_or("");
        records.emplace_back(asked, item);
        record = &records.back().second;
    }
    // Rounded to tenths before it is added up: 3.27 becomes 3.3. The timer was paused at the top
    // so that the reading stands still.
    const double t = std::round(GamePlayTimer::time * 10) / 10;
    record->noOfAttempts = attemptNo;
    record->reactionTime += t;
    auto lp = level();
    summary.totalQues = lp ? lp->totalQues : summary.totalQues;
    summary.totalTime += t;
    summary.coins += totCoins;
    summary.totRxntime += t;
    summary.totalCorrect = lp ? lp->totalCorrect : summary.totalCorrect;
    // These start afresh for the next question. wrongTotal is left alone because endLevel reports
    // it for the whole level.
    wrgCount = inRowWrgCount = totCoins = 0;
    GamePlayTimer::startTimer();
}

void PlayAreaMediator::pauseGame(bool) {
    sendNotification(std::string(TimeBarView::STOP_QUESTION_TIMER));
    // Holds the delayed skip, completion and next-question calls as well, so the loop cannot move
    // on while the game is paused.
    clock().pauseAll();
    GamePlayTimer::pauseTimer();
    paused = true;
    showView(false);
}

void PlayAreaMediator::showView(bool shown) {
    if (view) {
        view->setVisible(shown);
        // The number line is switched separately from the view it belongs to.
        if (auto line = view->numberLine()) line->setVisible(shown);
    }
    if (medView) medView->setVisible(shown);
}

void PlayAreaMediator::resumeGame() {
    sendNotification(std::string(TimeBarView::RESUME_QUESTION_TIMER));
    clock().resumeAll();
    GamePlayTimer::resumeTimer();
    paused = false;
    showView(true);
    // What arrived while paused runs now, in the order it came.
    auto waiting = std::move(deferred);
    // A moved-from container has no guaranteed content, so it is emptied before the loop may add
    // to it again.
    deferred.clear();
    for (std::string_view kind : waiting) {
        // A replayed step may pause the game again; the rest then go back into the list in their
        // old order. paused had to be false before this loop, or onStartTimer would only defer
        // itself once more.
        if (paused) {
            deferred.push_back(kind);
            continue;
        }
        if (kind == START_TIMER) onStartTimer();
        else if (kind == ON_COMPLETE_QUESTION && hearsCompletion) completeQuestion();
    }
}

}  // namespace zumora
