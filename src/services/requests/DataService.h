#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "services/requests/JSONHelper.h"

namespace zumora {

// The one-shot channel to the maker's own servers, and their addresses. The addresses are
// settings of the edition (https, verified by the HTTP layer), never built into the code.
class DataService {
public:
    // Settings that hold the base addresses.
    static inline constexpr const char* GAME_DATA_SETTING = "game_data_url";
    static inline constexpr const char* CONTENT_MANAGER_SETTING = "content_manager_url";
    // Path of the leaderboard batches on the game-data server.
    static inline constexpr std::string_view SET_LEADER_BOARD = "leaderboard/set";

    // Base address of the game-data server, ending in "/".
    static std::string SERVER_URL();
    // Base address of the content-manager service, ending in "/".
    static std::string KORDEX_URL();

    // Starts a request as sendData does, with "GET" when no method is named.
    DataService(const std::string& address, const std::string& method = "GET",
                const std::optional<nlohmann::json>& fields = std::nullopt,
                JSONHelper::ResultCallback onReceiveData = {}, bool loaderFlag = true,
                JSONHelper::ErrorCallback errorCallback = {});

    // Starts a one-shot request; the reply or the failure comes back through the callbacks.
    static void sendData(const std::string& address, const std::string& method = "POST",
                         const std::optional<nlohmann::json>& fields = std::nullopt,
                         JSONHelper::ResultCallback onReceiveData = {}, bool loaderFlag = true,
                         JSONHelper::ErrorCallback errorCallback = {});
};

}  // namespace zumora
