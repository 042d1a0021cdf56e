#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/platform/PlatformMicroVO.h"
#include "engine/core/RunState.h"

namespace pugi {
class xml_document;
}

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Stage;
}  // namespace engine::display

namespace zumora {

// A point of the 1024x768 design space.
struct DesignPoint {
    double x = 0;
    double y = 0;
};

// The viewport rectangle handed to modules.
struct ViewportRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The one run-wide record of the game: displays and sizes, aspect class, what a host handed in,
// edition, current player and grade, both players' counters, level flags, shared overlays and the
// app-wide notification names. Never instantiated; nothing in it is stored, every run starts from
// these initial values, and the player counters are copies of the player records.
class AppConstants {
public:
    AppConstants() = delete;

    static inline constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

    // --- display and screen (set at start-up, standalone or from a host) ---
    // Root of the classic layer (the game's own, or the host's); screens empty it on removal.
    static inline std::shared_ptr<engine::display::DisplayObjectContainer> stageRef;
    // The classic stage: carries the module protocol's events and the mechanics' answer events.
    static inline std::shared_ptr<engine::display::Stage> stage;
    static inline std::string aspectRatio;
    static inline double DEVICE_WIDTH = UNSET;
    static inline double DEVICE_HEIGHT = UNSET;
    static inline double SCREEN_WIDTH = UNSET;
    static inline double SCREEN_HEIGHT = UNSET;
    static inline ViewportRect VIEWPORT;
    static inline std::string DEVICE;            // a host's device text, only handed on to modules
    static inline double BROWAER_XOFFSET = UNSET;  // a host's xOffset, handed on to modules as OFFSET

    // --- shared objects, made on first need ---
    static inline std::shared_ptr<engine::display::Image> gameBG;
    static inline std::shared_ptr<engine::display::DisplayObject> macromicroBG;

    // --- paths and hosted mode ---
    static inline std::string ROOT_PATH;
    static inline constexpr std::string_view XML_PATH = "FW/xml/";
    static inline std::string PLATFORM_MODE;
    static inline std::shared_ptr<pugi::xml_document> LEVEL_XML;  // empty when no host document
    static inline std::vector<PlatformMicroVO> MICRO_DATA;

    // --- edition and grade ---
    // The edition the game is built as; the run's reset sets it again (a test build may name
    // another in ZUMORA_TEST_EDITION).
    static inline std::string CURRENT_APP = ZUMORA_EDITION;
    // The edition a run plays: the built one, unless a test build is told another.
    static std::string runEdition();
    // True in the edition whose players pick their grade ("ZUMORA_UNIVERSAL"): the player
    // form's grade boxes and the grade picker. Follows CURRENT_APP; a test of one edition's
    // screens may set it for its own run.
    static inline bool isUniversal = CURRENT_APP == "ZUMORA_UNIVERSAL";
    static inline std::string curGrade;

    // --- players (slot 1 and slot 2) ---
    static inline int curUser = -1;
    static inline std::string user1, user2;
    static inline std::string SID1, SID2;
    static inline double bestScore1 = 0, bestScore2 = 0;
    static inline int levelsPlayed1 = 0, levelsPlayed2 = 0;
    static inline int levelsAttempted1 = 0, levelsAttempted2 = 0;
    static inline int itemsPlayed1 = 0, itemsPlayed2 = 0;
    static inline int curPopUpUser = 0;
    static inline bool editPopUpBool = false;

    // --- navigation between screens ---
    static inline std::string prevMediator;
    static inline int curMacroScreen = 0;
    static inline int curMicroScreen = 0;
    static inline int ReportFromScreen = 0;
    static inline std::string macroName, microName;
    static inline bool recoLevel = false;
    static inline bool activityBool = false;
    static inline bool popFlag = true;

    // --- level play ---
    static inline double starCount = 0;
    static inline double totalQuestions = 0;
    static inline bool instructionFlag = true;
    static inline int curMechanicCount = 0;
    static inline std::vector<std::string> star0Levels, star1Levels, star2Levels, star3Levels;
    static inline bool musicFlag = true;
    static inline bool soundFlag = true;

    // --- number line (design coordinates) ---
    static inline constexpr DesignPoint LEFT_FLAG_POINT{50, 600};
    static inline constexpr DesignPoint RIGHT_FLAG_POINT{950, 600};
    static inline constexpr double FLAG_DISTANCE = 900;

    // --- app-wide notification names ---
    static inline constexpr std::string_view STARTUP = "startup";
    static inline constexpr std::string_view INC_SCORE = "inc_score";
    static inline constexpr std::string_view SET_SCORE = "set_score";
    static inline constexpr std::string_view RESET_SCORE = "reset_score";
    static inline constexpr std::string_view RESET_LEVEL = "reset_level";
    static inline constexpr std::string_view GET_MACRO_LEVELS = "get_macro_levels";
    static inline constexpr std::string_view SET_MACRO_LEVELS = "set_macro_levels";
    static inline constexpr std::string_view GET_MICRO_LEVELS = "get_micro_levels";
    static inline constexpr std::string_view SET_MICRO_LEVELS = "set_micro_levels";
    static inline constexpr std::string_view LEVEL_PROXY_LOADED = "level_proxy_loaded";
    static inline constexpr std::string_view PROGRESS_PROXY_LOADED = "progress_proxy_loaded";
    static inline constexpr std::string_view USER_PROGRESS_LOADED = "user_progress_loaded";
    static inline constexpr std::string_view PAUSE_GAME = "pause_game";
    static inline constexpr std::string_view RESUME_GAME = "resume_game";
    static inline constexpr std::string_view LEVEL_COMPLETE = "levelComplete";

    // --- events of the home screen view ---
    static inline constexpr std::string_view POP_PRESSED = "popPressed";
    static inline constexpr std::string_view PLAYER1_CLICKED = "PLAYER1_CLICKED";
    static inline constexpr std::string_view PLAYER2_CLICKED = "PLAYER2_CLICKED";
    static inline constexpr std::string_view PLAYER1_EDIT_CLICKED = "PLAYER1_EDIT_CLICKED";
    static inline constexpr std::string_view PLAYER2_EDIT_CLICKED = "PLAYER2_EDIT_CLICKED";

    // The content ids of one grade.
    struct GradeIds {
        std::string_view curGrade;
        std::string_view productId;
        std::string_view sequenceId;
        std::string_view binsId;
    };
    // The ids of grade 1 to 5, or nothing for any other number.
    static const GradeIds* gradeIds(int gradeNum);

    // For grades 1 to 5 sets the grade folder, the session grade and the grade's content ids;
    // any other number changes nothing.
    static void setGradeData(int gradeNum);

    // True when the hosted mode is one of the three a host may ask for.
    static bool isHosted();

    // The device maker text the platform reports; set once at start-up.
    static inline std::string deviceMaker;
    // True when the device maker text contains "iOS".
    static bool isIOS();
    // True when the lower-cased device maker text contains "android".
    static bool isAndroid();
    // Puts every run-wide value above back to its first value; the run's reset calls it, so a
    // value added above is reset there too.
    static void resetRun();
};

// Every run, and every test, starts from the initial values above.
inline const bool appConstantsRunReset =
    engine::core::RunState::add("AppConstants", engine::core::RunState::Depth::Game, &AppConstants::resetRun);

}  // namespace zumora
