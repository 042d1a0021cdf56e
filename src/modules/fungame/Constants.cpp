/*
 * Puts the module-wide settings back to their initial values and lets go of the stages, root and
 * engine shell they share.
 */
#include "modules/fungame/Constants.h"

#include "engine/core/RunState.h"

namespace zumora::fungame {

void Constants::reset() {
    CUR_PLAYER.clear();
    PLAYER1.clear();
    PLAYER2.clear();
    stage.reset();
    stageRef.reset();
    displayRef.reset();
    engineRef.reset();
    DEVICE_WIDTH = 1024;
    DEVICE_HEIGHT = 768;
    SCREEN_WIDTH = SCREEN_HEIGHT = 0;
    musicFlag = soundFlag = true;
    ROOT_PATH.clear();
    ASPECT_RATIO = "4:3";
    LEVEL_ATLAS = "level1_sp";
}

}  // namespace zumora::fungame
