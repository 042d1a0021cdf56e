/*
 * Turns the finished level's summary into a stored play record or into an event for the host. Both
 * ways read GameScreenMediator::levelSummaryVO and then swap in an empty one through newSummary(),
 * so what they need has to be collected before the swap. A second call for the same level would
 * find the empty summary.
 */
#include "screens/scorecard/LogHelper.h"

#include <memory>
#include <string>

#include "engine/display/CustomEvent.h"
#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "frame/Dates.h"
#include "frame/GamePlayTimer.h"
#include "frame/ModuleLoader.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "model/platform/LevelSummaryVO.h"
#include "model/platform/PlatformMode.h"
#include "services/backend/BackendHelper.h"
#include "screens/level/GameScreenMediator.h"
#include "screens/shared/PlayStartHelper.h"

namespace zumora {

using nlohmann::json;

void LogHelper::newSummary() {
    // Makes a new object instead of clearing the old one, which sendGameLevelLog() still has to
    // hand over.
    GameScreenMediator::levelSummaryVO = std::make_shared<LevelSummaryVO>();
    GamePlayTimer::time = 0;
}

json LogHelper::reportRecord() {
    const LevelSummaryVO summary = GameScreenMediator::levelSummaryVO ? *GameScreenMediator::levelSummaryVO : LevelSummaryVO{};
    auto progress = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
    const std::string& domain = ProgressProxy::curMacroLevlName;
    const std::string& level = ProgressProxy::curMicroLevlName;
    // Wrong answers are derived: 10 questions with 7 correct give 3. Score and stars come from the
    // progress data, so the caller must have stored them before.
    return json{{"macro", domain},
                {"micro", level},
                {"correct", summary.totalCorrect},
                {"incorrect", summary.totalQues - summary.totalCorrect},
                {"questions", summary.totalQues},
                {"totaltime", summary.totalTime},
                {"date", FWHelper::getCurDate()},
                {"coins", summary.coins},
                {"score", progress ? progress->getCurrentScore(domain, level) : 0.0},
                {"stars", progress ? progress->getCurrentStars(domain, level) : 0.0}};
}

void LogHelper::updateDatabase() {
    json record = reportRecord();
    newSummary();
    const std::string key = PlayStartHelper::playerKey(AppConstants::curUser);
    auto player = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key);
    // A player without a stored record counts as grade 0, so user 1 would write under
    // "User1Grade0".
    const long long grade =
        player && player->is_object() ? static_cast<long long>(BackendHelper::recordNumber(player->value("grade", json(0)))) : 0;
    LocalStorage::addObject(LocalStorage::REPORT_DATA,
                            "User" + std::to_string(AppConstants::curUser) + "Grade" + std::to_string(grade),
                            std::move(record), LocalStorage::ADD);
}

void LogHelper::sendGameLevelLog() {
    // This local pointer keeps the summary alive after newSummary() has replaced the shared one.
    auto summary = GameScreenMediator::levelSummaryVO ? GameScreenMediator::levelSummaryVO : std::make_shared<LevelSummaryVO>();
    if (AppConstants::PLATFORM_MODE == PlatformMode::MICRO) {
        summary->microno = ProgressProxy::curMicroLevlName;
        summary->microData = AppConstants::MICRO_DATA;
    }
    summary->stars = AppConstants::starCount;
    summary->coins = ScoreProxy::score;
    // Runs before the event, so a listener already finds the new summary in place. Without a stage
    // the old one is dropped.
    newSummary();
    if (auto stage = AppConstants::stage) {
        engine::display::CustomEvent event(ModuleLoader::SET_PROGRESS, summary);
        stage->dispatchEvent(event);
    }
}

}  // namespace zumora
