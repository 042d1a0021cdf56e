/*
 * Collects what the proxies, the session constants and local storage know about the level being
 * played and turns it into backend records. The methods are static and keep no state of their own.
 * levelRecord() only reads, and takes the attempt text as an argument, so a caller that wants the
 * raised count calls raiseAttempt() first. refreshPlayerRecord() works on a backend answer: it
 * checks that the answer still fits the slot, merges the local counters into it, then queues and
 * posts the result.
 */
#include "screens/shared/LevelRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/anim/Timer.h"
#include "engine/core/Trace.h"
#include "frame/ApplicationFacade.h"
#include "frame/Dates.h"
#include "maths/NumberText.h"
#include "model/AppConstants.h"
#include "model/AppKeys.h"
#include "model/LevelProxy.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "model/SessionConstants.h"
#include "model/platform/LevelSummaryVO.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendPlayerVO.h"
#include "screens/shared/PlayStartHelper.h"

namespace zumora {

using nlohmann::json;

namespace {

void trace(const std::string& text) { engine::core::Trace::log("records", text); }

bool allDigits(const std::string& text) {
    // The parameter is unsigned char because std::isdigit is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes. An empty text is not a number here.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::pair<std::string, std::string> LevelRecords::levelNumbers() {
    auto progress = ApplicationFacade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
    const int domain = progress ? progress->getMacroNumber(ProgressProxy::curMacroLevlName) : 0;
    const int level =
        progress ? progress->getMicroNumber(ProgressProxy::curMacroLevlName, ProgressProxy::curMicroLevlName) : 0;
    return {std::to_string(domain), std::to_string(level)};
}

std::optional<std::string> LevelRecords::raiseAttempt() {
    const std::string key = PlayStartHelper::playerKey(AppConstants::curUser);
    auto player = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, key);
    if (!player || !player->is_object()) {
        trace("no player record for slot " + key + "; the attempt is not counted");
        return std::nullopt;
    }
    // The level's content id keys the counter; only a digits-only id may (a downloaded or
    // hosted level could otherwise name one of the record's own fields).
    const std::string& lid = LevelProxy::LEVEL_ID;
    // A refused id leaves the stored record untouched and answers "1" on every play, so the caller
    // still has an attempt number to send. An id such as "412" goes on to be counted.
    if (!lid.empty() && !allDigits(lid)) {
        trace("level content id is not a number; its attempts are not counted");
        return std::string("1");
    }
    if (lid.empty()) trace("level without a content id: its attempts are counted under the empty key");
    // Indexing inserts a null entry when the id is new, and null is not a number, so the count
    // starts at 1. A stored 3 becomes 4, and an entry of another type starts again at 1.
    const json& entry = (*player)[lid];
    const double count = entry.is_number() ? entry.get<double>() + 1 : 1;
    (*player)[lid] = count;
    // The whole player record is written back, not just the counter, so nothing else may change
    // the stored record between the read above and this line.
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, key, *player);
    return NumberText::shortest(count);
}

std::string LevelRecords::topicId() {
    const std::string here = ProgressProxy::curMacroLevlName + ":" + ProgressProxy::curMicroLevlName;
    for (const auto& [key, entry] : ProgressProxy::TopicsData) {
        auto first = entry.find_first_not_of(" \t\r\n");
        auto last = entry.find_last_not_of(" \t\r\n");
        // A blank entry gives npos, and this test must come before substr(), which would throw for
        // that position. Only the entry is trimmed: " D2:L5 " matches "D2:L5", while spaces inside
        // the names count. The first match in the map's order wins.
        if (first != std::string::npos && entry.substr(first, last - first + 1) == here) return key;
    }
    return "";
}

BackendLevelVO LevelRecords::levelRecord(const LevelSummaryVO& summary, const std::string& attempt) {
    auto level = ApplicationFacade::getInstance().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    auto app = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    auto appText = [&app](const char* field) {
        // value() throws on JSON that is not an object, hence the is_object() test. A missing
        // record gives an empty text, and a missing field is read as "".
        return app && app->is_object() ? BackendHelper::recordText(app->value(field, json(""))) : std::string();
    };
    BackendLevelVO record;
    record.pfid = SessionConstants::PFID;
    record.lid = LevelProxy::LEVEL_ID;
    record.pnid = appText("pnToken");
    record.sessionid = SessionConstants::SESSION_ID;
    record.playerid = SessionConstants::SID;
    record.deviceid = appText("deviceID");
    record.grade = SessionConstants::GRADE;
    record.game_name = AppConstants::CURRENT_APP;
    record.game_ver = AppKeys::VERSION;
    std::tie(record.macro_no, record.micro_no) = levelNumbers();
    record.attemptnumber = attempt;
    // The time is taken once, so timestamp and tstamp describe the same moment.
    const FWHelper::Date now = FWHelper::getGMTTimeStamp();
    record.timestamp = FWHelper::dateText(now);
    record.tstamp = FWHelper::getISODate(now).value_or("");
    record.coins = NumberText::shortest(ScoreProxy::score);
    // The timer's count is divided by ten below, so 125 ticks are recorded as 12.5. A missing
    // level proxy or timer counts as 0.
    const double ticks = level && level->totLevelTime ? level->totLevelTime->currentCount() : 0;
    record.total_time = NumberText::fixed2(ticks / 10);
    // A play that counted no question has no fractions: both "0".
    record.percent_correct = summary.totalQues == 0 ? "0" : NumberText::fixed2(summary.totalCorrect / summary.totalQues);
    record.avg_react_time = summary.totalQues == 0 ? "0" : NumberText::fixed2(summary.totRxntime / summary.totalQues);
    record.toid = topicId();
    return record;
}

long long LevelRecords::wholeNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // strtod() reads a leading number and ignores the rest, so "12.9 pts" ends as 12 and "abc",
    // where nothing was consumed, as 0. The limit of 9e15 lies below 2^53, where a double still
    // holds whole numbers exactly, and keeps the cast within long long.
    if (end == text->c_str() || !std::isfinite(value) || std::fabs(value) > 9e15) return 0;
    return static_cast<long long>(value);
}

void LevelRecords::refreshPlayerRecord(int slot, const std::string& sid, double questions, double correct,
                                       const std::optional<json>& record) {
    if (!record || !record->is_object()) return;
    BackendPlayerVO player = BackendPlayerVO::fromRecord(*record);
    // The record must be the one asked for, and the slot must still hold that player: a
    // child switch or a reset while the answer was on its way leaves the record alone.
    if (player.id != sid || (player.playerid && *player.playerid != sid)) {
        trace("backend answered with another player's record; not refreshed");
        return;
    }
    auto local = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, PlayStartHelper::playerKey(slot));
    if (!local || !local->is_object() || local->value("SID", json("")) != json(sid)) {
        trace("the player left the slot before the backend answered; not refreshed");
        return;
    }
    // The level's figures are added to the totals the backend sent, not to a local total: "120"
    // with 8 new questions gives 128. Fractions are cut off.
    const long long totalQuestions = wholeNumber(player.total_question) + static_cast<long long>(questions);
    const long long totalCorrect = wholeNumber(player.total_correct) + static_cast<long long>(correct);
    player.total_question = std::to_string(totalQuestions);
    player.total_correct = std::to_string(totalCorrect);
    player.last_logged_time = FWHelper::getISODate(FWHelper::getGMTTimeStamp());
    const json& r = *local;
    // From here on the local record replaces what the backend sent. A counter missing locally is
    // read as the number 0.
    auto text = [&r](const char* field) { return BackendHelper::recordText(r.value(field, json(0))); };
    player.current_coins = text("globalCoins");
    player.best_score = text("bestscore");
    player.total_levels_attempted = static_cast<int>(BackendHelper::recordNumber(r.value("levelsAttempted", json(0))));
    player.total_levels_played = static_cast<int>(BackendHelper::recordNumber(r.value("levelsPlayed", json(0))));
    player.total_time = text("total_time");
    player.longest_session_time = text("longest_session_time");
    player.zephlo_coins_used = text("zephlocoinsused");
    player.zephlo_time_played = text("zephlotimesplayed");
    auto app = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
    player.first_zephlo_timestamp =
        app && app->is_object() ? BackendHelper::recordText(app->value("zephlofirstplayed", json(""))) : "";
    // Without any question the backend's own percentage stays as it came, which also avoids
    // dividing by zero. Otherwise 96 right of 128 gives "75.0".
    if (totalQuestions != 0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f", double(totalCorrect) / double(totalQuestions) * 100);
        player.percent_correct = buffer;
    }
    // Raised before saving and posting, so the queued copy and the posted one carry the same
    // number.
    player.logNum += 1;
    player.saveQueued();
    BackendHelper::postLog(std::string(AppKeys::LOGGING_PLAYER_URL), player.getObject());
}

}  // namespace zumora
