/*
 * Ends a level: does the bookkeeping for the play, shows the score card and leads on to the next
 * screen. onRegister() runs addScoreBoardView() and countLevelPlayed() inside one store commit.
 * What is recorded depends on the platform mode: standalone play updates progress, leaderboard
 * queue, backend and report store, while hosted play reports to the host. The unlocking step
 * leaves nextBtnFlag and nextLevelName behind, and onNext() uses nextLevelName to choose the
 * level. A new LevelProxy then answers by notification, and handleNotification() opens the game
 * screen or backs out.
 */
#include "screens/scorecard/ScoreScreenMediator.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timer.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/display/Stage.h"
#include "engine/store/StoreCommit.h"
#include "frame/ApplicationFacade.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/MvcHelper.h"
#include "frame/StartupServices.h"
#include "maths/NumberText.h"
#include "model/AppConstants.h"
#include "model/AppKeys.h"
#include "model/LevelProxy.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "model/SessionConstants.h"
#include "model/platform/LevelSummaryVO.h"
#include "model/platform/PlatformMode.h"
#include "services/RunServices.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendItemVO.h"
#include "services/backend/BackendLevelVO.h"
#include "services/backend/BackendPlayerVO.h"
#include "services/requests/RequestQueue.h"
#include "view/display/starHelper.h"
#include "screens/level/GameScreenMediator.h"
#include "screens/shared/LevelRecords.h"
#include "screens/scorecard/LogHelper.h"
#include "screens/shared/PlayStartHelper.h"
#include "screens/scorecard/ScoreScreen_VC.h"
#include "view/sound/MusicHelper.h"

namespace zumora {

using nlohmann::json;

namespace {

void trace(const std::string& text) { engine::core::Trace::log("scorescreen", text); }

bool standalone() { return AppConstants::PLATFORM_MODE.empty(); }

// The score's running mean, to 2 decimals with halves rounded upward (the tiny allowance keeps
// a half that binary fractions put just below .5 a half).
double blendScore(double previous, double play) {
    // The latest play weighs more than the past: a stored 0.5 and a play of 1 give 0.2 + 0.6 =
    // 0.8. From a stored 0, the same play gives 0.6, so one play alone does not reach the top.
    const double value = previous * 0.4 + play * 0.6;
    return std::floor(value * 100 + 0.5 + 1e-9) / 100;
}

}  // namespace

ScoreScreenMediator::ScoreScreenMediator() : ScreenMediator(NAME) {
    // Looked up once and possibly null. The progress steps below return early in that case.
    progressProxy = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
}

std::vector<std::string> ScoreScreenMediator::listNotificationInterests() const {
    return {std::string(AppConstants::LEVEL_PROXY_LOADED), std::string(LevelProxy::LOAD_FAILED)};
}

// Receives the two outcomes of the LevelProxy that onNext() registers. The screen stays up until
// one of them arrives.
void ScoreScreenMediator::handleNotification(const engine::mvc::Notification& notification) {
    if (notification.getName() == AppConstants::LEVEL_PROXY_LOADED) {
        MvcHelper::registerMediator(GAME_SCREEN, NAME, false);
    } else if (notification.getName() == LevelProxy::LOAD_FAILED) {
        // Next found no playable level: back to a screen that answers.
        if (AppConstants::isHosted()) FWHelper::ExitGame();
        else MvcHelper::registerMediator(LEVEL_LIST, NAME, false);
    }
}

void ScoreScreenMediator::onRegister() {
    if (standalone()) {
        const auto [domain, level] = LevelRecords::levelNumbers();
        StartupServices::run(&StartupServices::logScreen, "ScoreCard - " + domain + "." + level);
    }
    // Everything the level end stores is one save: a run stopped anywhere in it leaves the
    // child's records as they were before the play, or with all of it.
    engine::store::StoreCommit levelEnd("level end");
    addScoreBoardView();
    // Inside the same commit as the bookkeeping, so the play count and the play's records are
    // stored together.
    countLevelPlayed();
    levelEnd.commit();
}

// The bookkeeping comes before the card is created, so the stored records and, where a branch sets
// it, nextBtnFlag are settled by then.
void ScoreScreenMediator::addScoreBoardView() {
    // What the level left running stops where it is; the bonus round's own tweens went with it.
    engine::anim::Juggler::main().pauseAll();
    if (AppConstants::gameBG) starHelper::remove(AppConstants::gameBG);
    AppConstants::gameBG.reset();
    auto level = ApplicationFacade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    // The level clock stops at every level end, hosted or not.
    if (level && level->totLevelTime) level->totLevelTime->stop();

    // The order matters. Coins and stars must be stored before getPercentile() reads the totals,
    // and updateBackendData() sends the newScore that updateScore() sets.
    // LogHelper::updateDatabase() comes after both because it reads the stored score and stars and
    // then empties the summary, whose items updateBackendData() needs.
    if (standalone()) {
        updateGlobalCoins();
        updateScore();
        updateGlobalStars();
        getPercentile();
        updateBackendData();
        LogHelper::updateDatabase();
        // A recommended level unlocks nothing; its Next asks for the next recommendation.
        if (AppConstants::recoLevel) nextBtnFlag = true;
        else unlockNext();
    } else if (AppConstants::PLATFORM_MODE == PlatformMode::MICRO) {
        // Has to run first: sendGameLevelLog() puts the level list into the summary, and the host
        // should get it with this play's coins and stars.
        updateHostList();
        LogHelper::sendGameLevelLog();
        // One star is enough, on the host's last level too; there onNext() ends the hosted play.
        nextBtnFlag = AppConstants::starCount >= 1;
    } else if (AppConstants::PLATFORM_MODE == PlatformMode::CONTENT) {
        LogHelper::sendGameLevelLog();
    }

    AppConstants::gameBG = starHelper::getImage("gameBG");
    // The background takes no touches of its own.
    AppConstants::gameBG->setTouchable(false);
    scoreCard = ScoreScreen_VC::create();
    setViewComponent(scoreCard);
    // These three must mirror the removals in detachButtons(), with the same event, object and
    // method.
    scoreCard->addEventListener(std::string(ScoreScreen_VC::NEXT_PRESSED), this, &ScoreScreenMediator::onNext);
    scoreCard->addEventListener(std::string(ScoreScreen_VC::REPLAY_PRESSED), this, &ScoreScreenMediator::onReplay);
    scoreCard->addEventListener(std::string(ScoreScreen_VC::MENU_PRESSED), this, &ScoreScreenMediator::onMenu);
    if (auto stage = starHelper::stageRef) {
        // Added before the card, so it lies behind it.
        stage->addChild(AppConstants::gameBG);
        stage->addChild(scoreCard);
    }
}

// ---- the bookkeeping, in its write order ----

void ScoreScreenMediator::updateGlobalCoins() {
    if (!progressProxy) return;
    const std::string& domain = ProgressProxy::curMacroLevlName;
    const std::string& level = ProgressProxy::curMicroLevlName;
    if (ScoreProxy::score > progressProxy->getCurrentCoins(domain, level))
        progressProxy->setCoins(domain, level, ScoreProxy::score);
    progressProxy->addToGlobalCoins(ScoreProxy::score);
}

// Keeps the old and the new score in members, as updateBackendData() sends newScore later. Unlike
// coins and stars, the score can go down: a stored 0.8 and a play of 0.3 give 0.32 + 0.18 = 0.5.
void ScoreScreenMediator::updateScore() {
    if (!progressProxy) return;
    const std::string& domain = ProgressProxy::curMacroLevlName;
    const std::string& level = ProgressProxy::curMicroLevlName;
    prevScore = progressProxy->getCurrentScore(domain, level);
    newScore = blendScore(prevScore, ScoreProxy::curScore);
    progressProxy->setScore(domain, level, newScore);
}

void ScoreScreenMediator::updateGlobalStars() {
    if (!progressProxy) return;
    const std::string& domain = ProgressProxy::curMacroLevlName;
    const std::string& level = ProgressProxy::curMicroLevlName;
    prevStars = progressProxy->getCurrentStars(domain, level);
    // Stars keep the best play: 2 stars after an earlier 3 change nothing.
    if (AppConstants::starCount > prevStars) progressProxy->setStars(domain, level, AppConstants::starCount);
}

// Despite its name it computes no percentile. It queues two leaderboard entries, one with the
// player's totals and one for this level, both from the values the earlier steps have stored.
void ScoreScreenMediator::getPercentile() {
    if (!progressProxy) return;
    const std::string& domain = ProgressProxy::curMacroLevlName;
    const std::string& level = ProgressProxy::curMicroLevlName;
    // Slot 1 takes the first name; any other slot number takes the second.
    const std::string name = AppConstants::curUser == 1 ? AppConstants::user1 : AppConstants::user2;
    auto entry = [&name](std::string board, double stars, double coins) {
        return json{{"data",
                     {{"board_name", std::move(board)},
                      {"sid", SessionConstants::SID},
                      {"name", name},
                      {"stars", NumberText::shortest(stars)},
                      {"coins", NumberText::shortest(coins)}}}};
    };
    LocalStorage::addObject(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY,
                            entry(SessionConstants::PFID + "_global", progressProxy->getTotalStars(),
                                  progressProxy->getTotalCoins()),
                            LocalStorage::ADD);
    LocalStorage::addObject(LocalStorage::LEADERBOARD_QUEUE_DATA, LocalStorage::LEADERBOARD_QUEUE_KEY,
                            entry(SessionConstants::PFID + "_" + domain + ":" + level,
                                  progressProxy->getCurrentStars(domain, level), progressProxy->getCurrentCoins(domain, level)),
                            LocalStorage::ADD);
    // Called once both entries are in the store. Without running services the entries simply stay
    // queued.
    if (RunServices* services = RunServices::current(); services && services->leaderBoardQueue)
        services->leaderBoardQueue->onReqTimerChange();
}

// Sends the play in three steps: the level record, one batch of item records, then a request for
// the player's record to refresh it. Working on a copy of the summary keeps it independent of the
// reset that follows in LogHelper.
void ScoreScreenMediator::updateBackendData() {
    const LevelSummaryVO summary =
        GameScreenMediator::levelSummaryVO ? *GameScreenMediator::levelSummaryVO : LevelSummaryVO{};
    const std::optional<std::string> attempt = LevelRecords::raiseAttempt();
    // Without a stored attempt the play counts as attempt 1. The fields set below complete the
    // record and must be filled before it is saved and sent.
    BackendLevelVO record = LevelRecords::levelRecord(summary, attempt.value_or("1"));
    record.n_items = NumberText::shortest(LevelProxy::LEVEL_QUES);
    record.recommendedLevel = AppConstants::recoLevel ? "1" : "0";
    record.stars = NumberText::shortest(AppConstants::starCount);
    record.score = NumberText::shortest(newScore);
    record.complete = "1";
    // Queued locally before it is posted, with the same contents as the wire form built next.
    record.saveQueued();
    const json wire = record.getObject();
    BackendHelper::logEvent("level-summary", wire);
    BackendHelper::postLog(std::string(AppKeys::LOGGING_URL), wire);

    json items = json::array();
    int position = 0;
    for (const PlatformItemVO& item : summary.itemData) {
        BackendItemVO vo;
        // The shared fields are copied from the level record, so the items carry exactly the same
        // identity as the level they belong to.
        vo.pfid = record.pfid;
        vo.lid = record.lid;
        vo.sessionid = record.sessionid;
        vo.playerid = record.playerid;
        vo.deviceid = record.deviceid;
        vo.grade = record.grade;
        vo.game_name = record.game_name;
        vo.game_ver = record.game_ver;
        vo.macro_no = record.macro_no;
        vo.micro_no = record.micro_no;
        vo.toid = record.toid;
        vo.iid = item.itemID;
        vo.level_nitems = record.n_items;
        vo.coins = std::to_string(item.coins);
        vo.item_pos = item.item_pos;
        vo.level_attempt_number = record.attemptnumber;
        // Counts from 1 in the order of itemData, so three items get "1", "2" and "3". The
        // item_pos above is the item's own value and is passed on as it is.
        vo.position = std::to_string(++position);
        vo.timestamp = item.timestamp;
        vo.correct = std::to_string(item.isCorret);
        vo.noofattempts = std::to_string(item.noOfAttempts);
        vo.reactiontime = NumberText::shortest(item.reactionTime);
        items.push_back(vo.getObject());
    }
    // Sent as one array, which is empty when the summary holds no items.
    BackendHelper::postLog(std::string(AppKeys::LOGGING_ITEM_URL), items);

    // The answer may come after this screen has gone, and after a child switch: it is made
    // for this slot and this player, and checked against them when it comes.
    const int slot = AppConstants::curUser;
    const std::string sid = SessionConstants::SID;
    const double questions = summary.totalQues, correct = summary.totalCorrect;
    // The callback captures copies and not this object, so it can still run after the mediator is
    // gone.
    BackendHelper::getEntity(BackendPlayerVO::TYPE, sid,
                             BackendHelper::EntityCallback::unowned([slot, sid, questions, correct](const std::optional<json>& r) {
                                 LevelRecords::refreshPlayerRecord(slot, sid, questions, correct, r);
                             }));
}

// Has three outcomes. Without a star or a progress proxy nothing is unlocked; with a next level in
// the domain that level opens and nextBtnFlag is set; after the domain's last level the next
// domain is unlocked but the flag stays false.
void ScoreScreenMediator::unlockNext() {
    nextBtnFlag = false;
    if (!progressProxy || AppConstants::starCount < 1) return;
    nextLevelName = progressProxy->getNextMicroLevelName();
    if (nextLevelName) {
        progressProxy->unlockLevel(ProgressProxy::curMacroLevlName, *nextLevelName);
        nextBtnFlag = true;
    } else {
        progressProxy->unlockNextMacroLevel();
    }
}

// Writes the play into the host's level list. A play without a star, or a level that is not in the
// list, leaves it unchanged.
void ScoreScreenMediator::updateHostList() {
    if (AppConstants::starCount < 1) return;
    PlatformMicroVO* entry = PlatformMicroVO::byLevelNumber(AppConstants::MICRO_DATA, ProgressProxy::curMicroLevlName);
    if (!entry) return;
    // The distance from the start of the list is the index, so this needs an entry that points
    // into MICRO_DATA itself. An entry at index 2 gives number 3, which is also the index of the
    // level after it.
    curLevelNumber = static_cast<long long>(entry - AppConstants::MICRO_DATA.data()) + 1;
    // Replaces the earlier coins and stars, even when this play earned less.
    entry->coins = ScoreProxy::score;
    entry->currentStars = AppConstants::starCount;
    // The last level has no successor, and the check keeps the unlock within the list: in a list
    // of 5, number 5 is skipped.
    if (static_cast<std::size_t>(*curLevelNumber) < AppConstants::MICRO_DATA.size())
        AppConstants::MICRO_DATA[static_cast<std::size_t>(*curLevelNumber)].status = ProgressProxy::UNLOCKED;
}

void ScoreScreenMediator::countLevelPlayed() {
    int& count = AppConstants::curUser == 1 ? AppConstants::levelsPlayed1 : AppConstants::levelsPlayed2;
    // The count in memory goes up even when the player has no stored record; just the write to the
    // store is skipped then.
    ++count;
    const std::string key = PlayStartHelper::playerKey(AppConstants::curUser);
    auto record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
    if (!record || !record->is_object()) return;
    (*record)["levelsPlayed"] = count;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *record);
}

// ---- the card's buttons ----

void ScoreScreenMediator::detachButtons() {
    if (!scoreCard) return;
    scoreCard->removeEventListener(std::string(ScoreScreen_VC::NEXT_PRESSED), this, &ScoreScreenMediator::onNext);
    scoreCard->removeEventListener(std::string(ScoreScreen_VC::REPLAY_PRESSED), this, &ScoreScreenMediator::onReplay);
    scoreCard->removeEventListener(std::string(ScoreScreen_VC::MENU_PRESSED), this, &ScoreScreenMediator::onMenu);
}

// Chooses the next level by the kind of play. Hosted play counts up in the host's list,
// recommended play asks for a new recommendation, and standalone play uses the level that
// unlockNext() found. The ways that name a level directly go on to the reload at the end; the
// others open a screen or leave the game and return.
void ScoreScreenMediator::onNext(engine::display::Event&) {
    detachButtons();
    sendNotification(std::string(AppConstants::RESET_SCORE));
    if (AppConstants::isHosted()) {
        PlatformMicroVO* entry = PlatformMicroVO::byLevelNumber(AppConstants::MICRO_DATA, ProgressProxy::curMicroLevlName);
        // Number 0 is for a level that was not found. In a list of 4, the entry at index 1 gives
        // number 2 and the next level is "3"; the entry at index 3 gives 4, which is not below the
        // size, so play ends.
        const std::size_t number = entry ? static_cast<std::size_t>(entry - AppConstants::MICRO_DATA.data()) + 1 : 0;
        if (!entry || number >= AppConstants::MICRO_DATA.size()) {
            // The host's last level (or a level number not in its list): the hosted play ends.
            FWHelper::ExitGame();
            return;
        }
        ProgressProxy::curMicroLevlName = std::to_string(number + 1);
    } else if (AppConstants::recoLevel) {
        const std::optional<std::string> reco = progressProxy ? progressProxy->getNextReco() : std::nullopt;
        if (!reco) {
            trace("no next recommended level; back to the domain map");
            // Cleared so that the domain map is entered as ordinary play.
            AppConstants::recoLevel = false;
            MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
            return;
        }
        // Splits at the first colon and drops whatever follows a second one: "A:B:C" gives domain
        // "A" and level "B". Without a colon the whole text is the domain and the level is empty.
        const std::size_t colon = reco->find(':');
        AppConstants::macroName = reco->substr(0, colon);
        AppConstants::microName = colon == std::string::npos ? std::string() : reco->substr(colon + 1);
        if (auto second = AppConstants::microName.find(':'); second != std::string::npos)
            AppConstants::microName.resize(second);
        // A recommended level is reached through the level list, with the two names set above, and
        // not by loading it here.
        MvcHelper::registerMediator(LEVEL_LIST, NAME, false);
        return;
    } else if (nextLevelName) {
        ProgressProxy::curMicroLevlName = *nextLevelName;
    } else {
        // No next level in this domain, so the child picks one from the list.
        MvcHelper::registerMediator(LEVEL_LIST, NAME, false);
        return;
    }
    // The old proxy holds the level just played and makes way for a new one. The new one reports
    // back through the notifications handled above.
    ApplicationFacade::getInstance().removeProxy(LevelProxy::NAME);
    ApplicationFacade::getInstance().registerProxy(std::make_shared<LevelProxy>());
}

// Plays the same level again. The current level name and LevelProxy stay as they are, so the game
// screen can open without waiting for a load.
void ScoreScreenMediator::onReplay(engine::display::Event&) {
    detachButtons();
    sendNotification(std::string(AppConstants::RESET_LEVEL));
    sendNotification(std::string(AppConstants::RESET_SCORE));
    MvcHelper::registerMediator(GAME_SCREEN, NAME, false);
}

void ScoreScreenMediator::onMenu(engine::display::Event&) {
    detachButtons();
    // Leaving a recommended level also ends recommended play, and leads to the domain map instead
    // of the level list.
    if (AppConstants::recoLevel) {
        AppConstants::recoLevel = false;
        MvcHelper::registerMediator(DOMAIN_MAP, NAME, false);
        return;
    }
    sendNotification(std::string(AppConstants::RESET_SCORE));
    sendNotification(std::string(AppConstants::RESET_LEVEL));
    sendNotification(std::string(AppConstants::RESET_SCORE));
    MvcHelper::registerMediator(LEVEL_LIST, NAME, false);
}

// The card does its own cleanup while it is still held. The stage is cleared after that, and the
// card is released last.
void ScoreScreenMediator::onRemove() {
    if (scoreCard) scoreCard->onRemove();
    starHelper::removeAll();
    MusicHelper::pause(MusicHelper::BGNORMAL);
    if (AppConstants::gameBG) starHelper::remove(AppConstants::gameBG);
    // The pointer is shared through AppConstants, so it is emptied here to keep a later screen
    // from finding a removed image.
    AppConstants::gameBG.reset();
    FWHelper::removeAll();
    scoreCard.reset();
}

namespace {
// The variable exists so that add() runs during static initialisation. nextBtnFlag is static and
// outlives the mediator, so a reset at this depth has to clear it.
[[maybe_unused]] const bool runReset = engine::core::RunState::add(
    "ScoreScreenMediator", engine::core::RunState::Depth::Game, [] { ScoreScreenMediator::nextBtnFlag = false; });
}  // namespace

}  // namespace zumora
