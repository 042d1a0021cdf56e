#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumora {

// Starting play, as the home screen and the player form both do it within one tap: the
// player's grade is set, a new progress model reads the grade's progress file, the player's own
// file follows on its "progress_proxy_loaded", and "user_progress_loaded" starts the play-time
// count, asks the game backend for the player's record and opens the domain map.
class PlayStartHelper {
public:
    PlayStartHelper() = delete;

    static inline constexpr const char* DOMAIN_MAP = "MacrolevelScreenMediator";

    // The slot's record key: "User1" for slot 1, "User2" otherwise.
    static std::string playerKey(int slot);
    // Sets the session grade from the slot's record and registers a new progress model in
    // place of the old one (which answers "progress_proxy_loaded" before this returns).
    static void loadGradeOf(int slot);
    // The screen's answer to "user_progress_loaded": play time starts, the current player's
    // backend record is asked for, and the domain map replaces the screen, without the fade.
    static void openDomainMap(const std::string& fromScreen);
    // The refresh of the player's backend record when the backend sends it, made for the slot
    // and id asked for: the record only changes when that slot still holds that player.
    static void refreshBackendRecord(int slot, const std::string& sid, const std::optional<nlohmann::json>& record);
};

}  // namespace zumora
