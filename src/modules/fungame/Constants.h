#pragma once
#include <memory>
#include <string>

#include "engine/app/EngineShell.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace zumora::fungame {

// The side game's settings for the whole module: set at each start from the host's record,
// kept until the next start overwrites them.
struct Constants {
    // Whose record the runs use; PLAYER1 and PLAYER2 are the ids handed in ("" when absent).
    static inline std::string CUR_PLAYER;
    static inline std::string PLAYER1;
    static inline std::string PLAYER2;
    // The host's classic stage (it carries the three events) and classic root.
    static inline std::shared_ptr<engine::display::Stage> stage;
    static inline std::shared_ptr<engine::display::DisplayObjectContainer> stageRef;
    // The GPU stage the side game draws on.
    static inline std::shared_ptr<engine::display::Stage> displayRef;
    // The engine shell that runs the levels.
    static inline std::shared_ptr<engine::app::EngineShell> engineRef;
    // The design space and GPU stage size, always 1024 x 768.
    static inline double DEVICE_WIDTH = 1024;
    static inline double DEVICE_HEIGHT = 768;
    // The screen in physical pixels (longer and shorter side).
    static inline double SCREEN_WIDTH = 0;
    static inline double SCREEN_HEIGHT = 0;
    static inline bool musicFlag = true;
    static inline bool soundFlag = true;
    // Prefix of every asset path (the host's modules folder).
    static inline std::string ROOT_PATH;
    static inline std::string ASPECT_RATIO = "4:3";
    static inline std::string LEVEL_ATLAS = "level1_sp";

    // Back to the values before any start (tests).
    static void reset();
};

}  // namespace zumora::fungame
