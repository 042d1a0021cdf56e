#pragma once
#include <string>
#include <string_view>
#include "engine/core/RunState.h"

namespace zumora {

// The edition table: one build serves one edition (a graded one, a universal one or the
// test edition), and init() sets that edition's grade, content ids and service keys. The
// keys themselves are not in the code: each edition's settings file carries them, and they
// never go to the debug trace or to a module.
class AppKeys {
public:
    AppKeys() = delete;

    static constexpr std::string_view ZUMORA_GRADE1 = "ZUMORA_GRADE1";
    static constexpr std::string_view ZUMORA_GRADE2 = "ZUMORA_GRADE2";
    static constexpr std::string_view ZUMORA_GRADE3 = "ZUMORA_GRADE3";
    static constexpr std::string_view ZUMORA_GRADE4 = "ZUMORA_GRADE4";
    static constexpr std::string_view ZUMORA_GRADE5 = "ZUMORA_GRADE5";
    static constexpr std::string_view ZUMORA_UNIVERSAL = "ZUMORA_UNIVERSAL";
    static constexpr std::string_view ZUMORA_UNIVERSAL_FREE = "ZUMORA_UNIVERSAL_FREE";
    static constexpr std::string_view ZUMORA_GRADE1_PRO = "ZUMORA_GRADE1_PRO";
    static constexpr std::string_view ZUMORA_GRADE2_PRO = "ZUMORA_GRADE2_PRO";
    static constexpr std::string_view ZUMORA_GRADE3_PRO = "ZUMORA_GRADE3_PRO";
    static constexpr std::string_view ZUMORA_GRADE4_PRO = "ZUMORA_GRADE4_PRO";
    static constexpr std::string_view ZUMORA_GRADE5_PRO = "ZUMORA_GRADE5_PRO";
    static constexpr std::string_view ZUMORA_TEST = "ZUMORA_TEST";

    // Event-logging suffixes of level, item and player records.
    static constexpr std::string_view LOGGING_URL = "1v0.levelvo";
    static constexpr std::string_view LOGGING_ITEM_URL = "1v0.itemvo";
    static constexpr std::string_view LOGGING_PLAYER_URL = "1v0.playervo";
    static constexpr std::string_view tableName = "test";
    // What a key field holds until its edition sets it: never a valid key.
    static constexpr std::string_view PLACEHOLDER = "not-configured";

    // The setting that holds the subscribe and feedback services' base address.
    static constexpr std::string_view SUBSCRIBE_BASE_SETTING = "services_base_url";

    static inline std::string VERSION = "1.0";
    // The subscribe and feedback services: the settings' base address plus their paths.
    static inline std::string SUBSCRIBE_URL;
    static inline std::string FEEDBACK_URL;

    static inline std::string SESSION_ANALYTICS_KEY;
    static inline std::string ATTRIBUTION_DEV_KEY{PLACEHOLDER};
    static inline std::string ATTRIBUTION_APP_ID{PLACEHOLDER};
    static inline std::string BACKEND_GAME_ID{PLACEHOLDER};
    static inline std::string BACKEND_GAME_KEY{PLACEHOLDER};
    static inline std::string PUSH_APP_KEY{PLACEHOLDER};
    static inline std::string PUSH_APP_SECRET{PLACEHOLDER};
    // Puts every key back to its first value, as before init; the run's reset calls it.
    static void resetRun();

    // Reads the settings file of the edition named by AppConstants::CURRENT_APP and sets
    // that edition's fields; once at start-up, before anything reads a key. An edition in no
    // row sets nothing.
    static void init();
    // Sets a named edition's fields from the settings already loaded (tests run every row).
    static void init(std::string_view edition);
};

// Keys are read again by every start-up.
inline const bool appKeysRunReset =
    engine::core::RunState::add("AppKeys", engine::core::RunState::Depth::Game, &AppKeys::resetRun);

}  // namespace zumora
