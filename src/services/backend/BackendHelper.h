#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/OwnedCall.h"

namespace engine::display {
class Event;
class EventDispatcher;
}  // namespace engine::display

namespace zumora {

// The game's way to the hosted game backend, the session analytics and the install
// attribution: it starts the backend once per run, reports errors nothing caught, makes the
// session id, counts each player's play time between the application's activate and
// deactivate events, and refreshes the player's backend record after each stretch of play.
class BackendHelper {
public:
    using EntityCallback = engine::anim::OwnedCall<void(const std::optional<nlohmann::json>& record)>;

    // The backend's record type of the player record.
    static inline constexpr const char* PLAYER_TYPE = "BackendPlayerVO";
    // Where a refreshed player record goes on the logging service.
    static inline constexpr const char* PLAYER_LOG_SUFFIX = "1v0.playervo";
    // The text before the message of an error nothing caught.
    static inline constexpr const char* UNCAUGHT = "Uncaught Error: ";

    // The application's activate and deactivate events; start-up names it before init.
    static inline std::weak_ptr<engine::display::EventDispatcher> application;
    // Hands a record to the logging service (suffix, record) through the record log the run
    // was given (RecordLog); without one a refresh is saved to the backend only.
    static void postLog(const std::string& suffix, const nlohmann::json& record);

    // The first call starts the services; every call refreshes the current player's record and
    // starts a stretch of play.
    static void init();
    // True once init ran.
    static bool isInitialized();
    // Starts a stretch of play for the current player (nothing while there is none).
    static void startPLayerTimer();
    // Ends the current player's open stretch and adds it to the player's play time.
    static void endPLayerTimer();
    // Handlers of the application's activate and deactivate events.
    static void onAppActivate();
    static void onAppDeactivate();
    // Refresh of the current player's backend record with the local play time.
    static void onEntityLoaded(const std::optional<nlohmann::json>& record);
    // Loads the backend record of that type and id; the callback gets nothing when it fails, and
    // does not run once its owner is gone.
    static void getEntity(const std::string& type, const std::string& id, EntityCallback callback);
    // A named analytics event of the game backend.
    static void logEvent(const std::string& name, const std::optional<nlohmann::json>& properties = std::nullopt);
    // A named event of the session analytics; each member of the properties becomes one
    // key/value entry (texts as they are, numbers in decimal).
    static void logDeviceEvents(const std::string& name,
                                const std::optional<nlohmann::json>& properties = std::nullopt);
    // A stored value as a backend field's text: texts as they are, numbers as the shortest
    // decimal text ("120", not "120.0").
    static std::string recordText(const nlohmann::json& value);
    // A stored value as a number: numbers as they are, texts read as numbers, else 0.
    static double recordNumber(const nlohmann::json& value);
    // Forgets the run's state (tests stand for a new run).
    static void reset();

private:
    static void refresh();
};

}  // namespace zumora
