/*
 * Runs one level from registration to exit: it counts the start, builds the background, pause
 * button and bars, and registers the mediators that do the playing. The end of play arrives as a
 * notification and leads, after a delay, to the report card, the exit or a bonus round followed by
 * the score screen. The pause menu is the other way out, and it either resumes play or leaves, in
 * some cases with a quit record. The ending flag and the menu pointer keep these two paths apart.
 * pauseBtn and levelSummaryVO are static, so they are shared beyond one instance.
 */
#include "screens/level/GameScreenMediator.h"

#include <optional>

#include "model/AppConstants.h"
#include "frame/StartupServices.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/OwnedCall.h"
#include "engine/anim/Timer.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/MvcHelper.h"
#include "maths/NumberText.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendLevelVO.h"
#include "model/AppKeys.h"
#include "model/LevelProxy.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "model/SessionConstants.h"
#include "model/platform/LevelSummaryVO.h"
#include "model/platform/PlatformMode.h"
#include "view/sound/MusicHelper.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/level/GoldenCoinView.h"
#include "view/components/InstructionScreen.h"
#include "view/components/PauseBtn.h"
#include "view/components/PauseScreen_VC.h"
#include "view/components/PauseScreen_VCSym.h"
#include "view/components/ProgressBar.h"
#include "screens/level/ScoreBar.h"
#include "view/components/TransitionScreenView.h"
#include "mechanics/MechanicView.h"
#include "mechanics/FeedBackMediator.h"
#include "screens/shared/LevelRecords.h"
#include "screens/level/PlayAreaMediator.h"
#include "frame/PlayTrace.h"
#include "screens/level/TopPanelMediator.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

constexpr const char* REPORT_SCREEN = "ReportScreenMediator";
constexpr const char* SCORE_SCREEN = "ScoreScreenMediator";
constexpr const char* DOMAIN_MAP = "MacrolevelScreenMediator";
constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";

engine::mvc::Facade& facade() { return engine::mvc::Facade::getInstance(); }

std::shared_ptr<LevelProxy> levelProxy() { return facade().retrieveProxy<LevelProxy>(LevelProxy::NAME); }

}  // namespace

GameScreenMediator::GameScreenMediator() : Mediator(NAME) {
    progressProxy = facade().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
}

std::vector<std::string> GameScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::SET_SCORE), std::string(AppConstants::LEVEL_COMPLETE),
            std::string(ProgressBar::UPDATE_PROGRESS)};
}

void GameScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    const std::string& name = notification.getName();
    if (name == AppConstants::SET_SCORE) {
        if (score) score->setScore(ScoreProxy::score);
    } else if (name == AppConstants::LEVEL_COMPLETE) {
        // The tally is taken just from the first completion; once ending is set a repeated one
        // cannot change it. A notification without a LevelTally still ends the level, but then
        // traceLevelEnd() has nothing to write.
        if (const auto* counted = notification.bodyAs<LevelTally>(); counted && !ending) tally = *counted;
        onTimeUp();
    } else if (name == ProgressBar::UPDATE_PROGRESS) {
        if (progress) progress->update();
    }
}

// The order matters. initGameScreen() resets the question count and creates the bars, and the play
// area is registered last, so that its score and progress notifications find bars to update;
// handleNotification() ignores them while the pointers are null.
void GameScreenMediator::onRegister() {
    FWHelper::removeAll();
    countLevelStart();
    announceStart();
    MusicHelper::play(MusicHelper::BGNORMAL);
    facade().registerMediator(std::make_shared<FeedBackMediator>());
    facade().registerMediator(std::make_shared<TopPanelMediator>());
    initGameScreen();
    if (PlayTrace* trace = PlayTrace::current()) {
        trace->levelStart(ProgressProxy::curMicroLevlName, LevelProxy::LEVEL_QUES);
        if (pauseBtn) trace->offers("level", {{"pause", PlayTrace::stageCentre(*pauseBtn)}});
    }
    facade().registerMediator(std::make_shared<PlayAreaMediator>());
}

void GameScreenMediator::countLevelStart() {
    // Stays null when curUser is neither 1 nor 2, and then nothing is counted.
    int* count = nullptr;
    std::string_view key;
    if (AppConstants::curUser == 1) {
        count = &AppConstants::levelsAttempted1;
        key = SessionConstants::PLAYER1;
    } else if (AppConstants::curUser == 2) {
        count = &AppConstants::levelsAttempted2;
        key = SessionConstants::PLAYER2;
    }
    if (!count) return;
    // The counter in memory leads and the record follows: a count of 4 becomes 5, and 5 is written
    // over whatever the record held. With no stored record the count still rises, but no record is
    // created.
    ++*count;
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
    if (!record || !record->is_object()) return;
    (*record)["levelsAttempted"] = *count;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *record);
}

void GameScreenMediator::announceStart() {
    // A set platform mode turns these announcements off. Otherwise domain "3" and level "7" give
    // "3.7 Played" and "Game Screen - 3.7".
    if (!AppConstants::PLATFORM_MODE.empty()) return;
    const auto [domain, levelNo] = LevelRecords::levelNumbers();
    const std::string numbers = domain + "." + levelNo;
    BackendHelper::logDeviceEvents(numbers + " Played", nlohmann::json{{"Player", AppConstants::curUser}});
    StartupServices::run(&StartupServices::logScreen, "Game Screen - " + numbers);
}

void GameScreenMediator::initGameScreen() {
    auto stage = starHelper::stageRef;
    // gameBG is shared through AppConstants, so an earlier level may have left its picture there;
    // it is taken off before the pointer is overwritten.
    if (AppConstants::gameBG) starHelper::remove(AppConstants::gameBG);
    AppConstants::gameBG = starHelper::getImage("gameBG");
    AppConstants::gameBG->setTouchable(false);
    if (stage) stage->addChild(AppConstants::gameBG);

    // onPauseBtnClick() compares this count with the level's total. Left over from a finished
    // level, it would refuse the pause menu from the first question on.
    AppConstants::totalQuestions = 0;
    AppConstants::instructionFlag = true;
    // A fresh summary for each level, as updateBackendData() builds the quit record from it.
    levelSummaryVO = std::make_shared<LevelSummaryVO>();

    pauseBtn = std::make_shared<PauseBtn>();
    if (stage) stage->addChild(pauseBtn);
    attachPauseButton();

    score = std::make_shared<ScoreBar>();
    score->setScore(ScoreProxy::score);
    progress = std::make_shared<ProgressBar>();
}

void GameScreenMediator::attachPauseButton() {
    if (!pauseBtn) return;
    // The token identifies this one listener for detachPauseButton(); 0 means that none is
    // attached.
    pauseToken = pauseBtn->addEventListener(engine::display::Event::TRIGGERED, scope(),
                                            [this](engine::display::Event& e) { onPauseBtnClick(e); });
}

void GameScreenMediator::detachPauseButton() {
    if (pauseBtn && pauseToken) pauseBtn->removeEventListener(engine::display::Event::TRIGGERED, pauseToken);
    pauseToken = 0;
}

void GameScreenMediator::onRemove() {
    if (goldCoins) starHelper::remove(goldCoins);
    if (progress) progress->onRemove();
    if (score) score->onRemove();
    facade().removeMediator(FeedBackMediator::NAME);
    facade().removeMediator(TopPanelMediator::NAME);
    MusicHelper::pause(MusicHelper::BGNORMAL);
    facade().removeMediator(PlayAreaMediator::NAME);
    starHelper::removeAll();
    FWHelper::removeAll();
    menu.reset();
    goldCoins.reset();
    // pauseBtn is static, so it would outlive the mediator if it were not released here.
    pauseBtn.reset();
}

// ---- the level end ----

void GameScreenMediator::onTimeUp(engine::display::Event* event) {
    if (event) event->stopPropagation();
    // A second completion ends here, so the delayed step below is scheduled once.
    if (ending) return;
    // From here on the pause menu cannot open: its exits would race the level end.
    ending = true;
    facade().removeMediator(PlayAreaMediator::NAME);
    facade().removeMediator(TopPanelMediator::NAME);
    // Runs on the timer queue, in milliseconds. The branches are tested in order: an activity goes
    // back to the report card whatever the mode, the parent mode skips the bonus round, and all
    // other play gets it.
    engine::anim::TimerQueue::main()->delayedCall(
        LEVEL_END_MS,
        [this] {
            if (AppConstants::activityBool) {
                // This branch does not pass through showScoreBoard(), which writes the trace for
                // the other two.
                traceLevelEnd();
                showReportCardAgain();
            } else if (AppConstants::PLATFORM_MODE == PlatformMode::PARENT) showScoreBoard();
            else AddGoldCoinView();
        },
        scope());
}

void GameScreenMediator::AddGoldCoinView() {
    goldCoins = GoldenCoinView::create();
    goldCoins->setX(starHelper::getXPos(BONUS_X));
    goldCoins->setY(starHelper::getYPos(BONUS_Y));
    // The listener is stored on the coin view itself, so a strong pointer in it would form a cycle
    // and keep the view alive.
    std::weak_ptr<GoldenCoinView> layer = goldCoins;
    goldCoins->addEventListener(std::string(GoldenCoinView::POSITIVE_FEEDBACK), scope(), [this, layer](engine::display::Event&) {
        auto coins = layer.lock();
        if (!coins) return;
        sendNotification(std::string(FeedBackMediator::POSITIVE_FEEDBACK), FeedbackPayload{1, coins->hitPoint});
    });
    if (pauseBtn) pauseBtn->setVisible(false);
    if (progress) progress->onRemove();
    FWHelper::remove(pauseBtn);
    if (auto stage = starHelper::stageRef) stage->addChild(goldCoins);
    // The bonus round ends by time alone, however many coins were hit.
    engine::anim::TimerQueue::main()->delayedCall(BONUS_ROUND_MS, [this] { addTimeupScreen(); }, scope());
}

void GameScreenMediator::addTimeupScreen() {
    if (goldCoins) {
        // Touches are switched off first, so no further coin can count once time is up.
        goldCoins->setTouchable(false);
        starHelper::remove(goldCoins);
    }
    if (score) score->onRemove();
    // The time-up screen holds this callback until it is done, so it carries scope() to tie it to
    // this mediator.
    FeedBackMediator::addTimeUpScreen(engine::anim::OwnedCall<void()>(scope(), [this] { showScoreBoard(); }));
}

void GameScreenMediator::traceLevelEnd() {
    // The question counts come from the completion, but the score is read at this moment, after
    // any bonus round. The reset at the end keeps a level from being written twice.
    if (!tally) return;
    if (PlayTrace* trace = PlayTrace::current())
        trace->levelEnd(tally->level, tally->questions, tally->right, tally->wrong, ScoreProxy::score);
    tally.reset();
}

void GameScreenMediator::showScoreBoard() {
    traceLevelEnd();
    // In parent mode there is no score screen: the closing animation runs and the game exits when
    // it is over.
    if (AppConstants::PLATFORM_MODE == PlatformMode::PARENT) {
        TransitionScreenView::upAnim({scope(), [] { FWHelper::ExitGame(); }});
        return;
    }
    MvcHelper::registerMediator(SCORE_SCREEN, NAME, false);
}

// ---- leaving and restarting ----

void GameScreenMediator::resetGameLevel() {
    // The three exits below send these resets before they register the next screen, so that it
    // does not start on the old level's state.
    sendNotification(std::string(AppConstants::RESET_LEVEL));
    sendNotification(std::string(AppConstants::RESET_SCORE));
}

void GameScreenMediator::startMacroScreen() {
    resetGameLevel();
    MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
}

void GameScreenMediator::startMicroScreen() {
    resetGameLevel();
    MvcHelper::registerMediator(LEVEL_LIST, NAME, false);
}

void GameScreenMediator::startGameScreenAgain() {
    resetGameLevel();
    // A replay registers this mediator's own name again, so the level is rebuilt by onRegister()
    // and not rewound in place.
    MvcHelper::registerMediator(NAME, NAME, false);
}

// Unlike the exits above, this one sends no level or score reset.
void GameScreenMediator::showReportCardAgain() { MvcHelper::registerMediator(REPORT_SCREEN, NAME, true); }

// ---- the pause menu ----

void GameScreenMediator::onPauseBtnClick(engine::display::Event&) {
    if (ending || menu) return;
    // Once the last question has had its last answer the level's results stand, even while its
    // completion is still to come: the menu's exits would write a quit record over a level the
    // child has finished.
    if (LevelProxy::LEVEL_QUES > 0 && AppConstants::totalQuestions >= LevelProxy::LEVEL_QUES) return;
    // The count test above is off when LEVEL_QUES is 0, so the play area is asked as well whether
    // its level is settled.
    if (auto area = facade().retrieveMediator<PlayAreaMediator>(PlayAreaMediator::NAME); area && area->levelSettled())
        return;
    // This step and the ones after it, namely stopping the juggler, sending PAUSE_GAME, detaching
    // the button and pausing the music, are each undone in onContinueBtnClick(). A new step here
    // needs its counterpart there.
    InstructionScreen::loop = false;
    engine::anim::Juggler::main().pauseAll();
    sendNotification(std::string(AppConstants::PAUSE_GAME));
    detachPauseButton();
    if (AppConstants::PLATFORM_MODE.empty()) menu = std::make_shared<PauseScreen_VC>();
    else menu = std::make_shared<PauseScreen_VCSym>();
    StarEventHelper::addTouchEventListener(menu->replay_btn, StarEventHelper::BUTTON, this,
                                           &GameScreenMediator::onReplayBtnClick);
    StarEventHelper::addTouchEventListener(menu->cont_btn, StarEventHelper::BUTTON, this,
                                           &GameScreenMediator::onContinueBtnClick);
    StarEventHelper::addTouchEventListener(menu->menu_btn, StarEventHelper::BUTTON, this,
                                           &GameScreenMediator::onMenuBtnClick);
    const std::string& mode = AppConstants::PLATFORM_MODE;
    if (AppConstants::activityBool || AppConstants::recoLevel || mode == PlatformMode::PARENT ||
        mode == PlatformMode::CONTENT) {
        // The locked button is dimmed and gets no listener. The trace below relies on the same
        // alpha: anything but 1 leaves "levels" out of the offers.
        menu->micro_btn->setAlpha(0.2);
    } else {
        StarEventHelper::addTouchEventListener(menu->micro_btn, StarEventHelper::BUTTON, this,
                                               &GameScreenMediator::onMicroBtnClick);
    }
    if (auto stage = starHelper::stageRef) stage->addChild(menu);
    MusicHelper::pause(MusicHelper::BGNORMAL);
    if (PlayTrace* trace = PlayTrace::current()) {
        std::vector<PlayTrace::Offer> offered{{"continue", PlayTrace::stageCentre(*menu->cont_btn)},
                                              {"replay", PlayTrace::stageCentre(*menu->replay_btn)}};
        if (menu->micro_btn->alpha() == 1) offered.push_back({"levels", PlayTrace::stageCentre(*menu->micro_btn)});
        offered.push_back({"menu", PlayTrace::stageCentre(*menu->menu_btn)});
        trace->offers("pause menu", offered);
    }
}

void GameScreenMediator::leaveMenu() {
    if (!menu) return;
    // The member is emptied before the menu leaves the stage, while the local pointer keeps the
    // menu alive until the end, since this runs inside the handler of one of its own buttons.
    auto closing = std::move(menu);
    menu.reset();
    closing->removeFromParent(true);
}

void GameScreenMediator::onContinueBtnClick(engine::display::TouchEvent&) {
    attachPauseButton();
    InstructionScreen::loop = true;
    leaveMenu();
    engine::anim::Juggler::main().resumeAll();
    sendNotification(std::string(AppConstants::RESUME_GAME));
    MusicHelper::resume(MusicHelper::BGNORMAL);
}

void GameScreenMediator::onReplayBtnClick(engine::display::TouchEvent&) {
    facade().removeMediator(TopPanelMediator::NAME);
    InstructionScreen::loop = false;
    InstructionScreen::removeAll();
    // The quit record has to be built before the restart, because the new level's initGameScreen()
    // replaces the shared summary it is read from.
    updateBackendData();
    MusicHelper::pause(MusicHelper::BGNORMAL);
    startGameScreenAgain();
}

void GameScreenMediator::onMicroBtnClick(engine::display::TouchEvent&) {
    facade().removeMediator(TopPanelMediator::NAME);
    InstructionScreen::loop = false;
    InstructionScreen::removeAll();
    // Written ahead of the resets, so the record still describes the level being left.
    updateBackendData();
    sendNotification(std::string(AppConstants::RESET_SCORE));
    startMicroScreen();
    MusicHelper::pause(MusicHelper::BGNORMAL);
}

void GameScreenMediator::onMenuBtnClick(engine::display::TouchEvent&) {
    facade().removeMediator(TopPanelMediator::NAME);
    // Three ways out, tested in order: an activity returns to the report card and a hosted run
    // exits the game, both without a quit record. Only ordinary play goes on to write one and open
    // the domain map.
    if (AppConstants::activityBool) {
        showReportCardAgain();
        return;
    }
    if (AppConstants::isHosted()) {
        FWHelper::ExitGame();
        return;
    }
    InstructionScreen::loop = false;
    InstructionScreen::removeAll();
    updateBackendData();
    sendNotification(std::string(AppConstants::RESET_SCORE));
    startMacroScreen();
    MusicHelper::pause(MusicHelper::BGNORMAL);
}

// ---- the quit record ----

void GameScreenMediator::updateBackendData() {
    if (!AppConstants::PLATFORM_MODE.empty()) return;
    auto lp = levelProxy();
    // The level clock is stopped before the record is put together, and also when no record
    // follows.
    if (lp && lp->totLevelTime) lp->totLevelTime->stop();
    // Nobody to attribute the play to: neither the attempt counter nor the record.
    const std::optional<std::string> attempt = LevelRecords::raiseAttempt();
    // The call raises the attempt counter as well as returning it, so it must run once per quit.
    // An empty result means that there is no player, and nothing is recorded.
    if (!attempt) return;
    const LevelSummaryVO summary = levelSummaryVO ? *levelSummaryVO : LevelSummaryVO{};
    BackendLevelVO record = LevelRecords::levelRecord(summary, *attempt);
    // These values replace what levelRecord() filled in: the items are the summary's question
    // count, stars and score are blank, and complete is "0" because the level was left before its
    // end.
    record.n_items = NumberText::shortest(summary.totalQues);
    record.stars = "";
    record.score = "";
    record.complete = "0";
    record.saveQueued();
    BackendHelper::postLog(std::string(AppKeys::LOGGING_URL), record.getObject());
}

namespace {
// The variable exists for its initializer, which registers the reset when the program loads. The
// two pointers are static, so no instance's destruction would clear them between runs.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("GameScreenMediator", engine::core::RunState::Depth::Game, [] {
        GameScreenMediator::pauseBtn.reset();
        GameScreenMediator::levelSummaryVO.reset();
    });
}  // namespace

}  // namespace zumora
