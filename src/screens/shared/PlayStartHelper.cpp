/*
 * Moves a player from a chosen slot to the domain map. The slot decides which stored student
 * record supplies the session grade, and a fresh progress model is then registered so that it
 * loads for that grade. Opening the map also asks the game backend for the player's record; the
 * answer is merged with the local student record, saved and logged. These steps hold no state of
 * their own and work through the session constants, local storage and the application facade.
 */
#include "screens/shared/PlayStartHelper.h"

#include <memory>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/Dates.h"
#include "frame/MvcHelper.h"
#include "services/backend/BackendHelper.h"
#include "services/backend/BackendPlayerVO.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"

namespace zumora {

using nlohmann::json;

std::string PlayStartHelper::playerKey(int slot) {
    return std::string(slot == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2);
}

void PlayStartHelper::loadGradeOf(int slot) {
    // With no stored record the session grade stays as it was, while a record without a grade sets
    // 0. Either way the grade is settled before the new model is registered, since registering
    // starts its load.
    if (auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, playerKey(slot)))
        AppConstants::setGradeData(int(BackendHelper::recordNumber(record->value("grade", json(0)))));
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.removeProxy(ProgressProxy::NAME);
    facade.registerProxy(std::make_shared<ProgressProxy>());
}

void PlayStartHelper::openDomainMap(const std::string& fromScreen) {
    BackendHelper::startPLayerTimer();
    // Slot and id are copied now, because the current player may be another one by the time the
    // answer arrives.
    const int slot = AppConstants::curUser;
    const std::string sid = SessionConstants::SID;
    // The answer may come after the screen has gone, so it is tied to nothing of it.
    BackendHelper::getEntity(BackendPlayerVO::TYPE, sid,
                             BackendHelper::EntityCallback::unowned([slot, sid](const std::optional<json>& record) {
                                 refreshBackendRecord(slot, sid, record);
                             }));
    MvcHelper::registerMediator(DOMAIN_MAP, fromScreen, false);
}

void PlayStartHelper::refreshBackendRecord(int slot, const std::string& sid, const std::optional<json>& record) {
    if (!record || !record->is_object()) return;
    BackendPlayerVO player = BackendPlayerVO::fromRecord(*record);
    player.last_logged_time = FWHelper::getISODate(FWHelper::getGMTTimeStamp());
    // The count travels as text: "4" becomes 5 and is stored as "5", and a missing count starts
    // from "0" and becomes "1".
    player.times_opened = BackendHelper::recordText(
        json(static_cast<long long>(BackendHelper::recordNumber(json(player.times_opened.value_or("0")))) + 1));
    auto local = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, playerKey(slot));
    // Local figures are copied only if the slot's SID, the id asked for and the id in the answer
    // all agree. Otherwise the record keeps the backend's figures, and just its login time, open
    // count and log number move on.
    if (local && local->is_object() && local->value("SID", json("")) == json(sid) && player.id == sid) {
        const json& r = *local;
        auto text = [&r](const char* field, const json& fallback) {
            return BackendHelper::recordText(r.value(field, fallback));
        };
        player.gender = BackendHelper::recordText(r.value("gender", json(0))) == "1" ? "F" : "M";
        player.total_time = text("total_time", json("0"));
        player.longest_session_time = text("longest_session_time", json(0));
        player.current_coins = text("globalCoins", json(0));
        player.best_score = text("bestscore", json(0));
        player.zephlo_coins_used = text("zephlocoinsused", json(0));
        player.zephlo_time_played = text("zephlotimesplayed", json(0));
        auto app = LocalStorage::getObjectClone(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY);
        player.first_zephlo_timestamp =
            app && app->is_object() ? BackendHelper::recordText(app->value("zephlofirstplayed", json(""))) : "";
    }
    player.logNum += 1;
    player.saveQueued();
    BackendHelper::postLog(BackendHelper::PLAYER_LOG_SUFFIX, player.getObject());
}

}  // namespace zumora
