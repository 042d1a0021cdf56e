#pragma once
#include <string>
#include <vector>

#include "model/platform/PlatformItemVO.h"
#include "model/platform/PlatformMicroVO.h"

namespace zumora {

// The result of one level play: made at level start, filled per question, read at the level's
// end by the score screen and the hosted-level report. A new one is empty.
struct LevelSummaryVO {
    std::string microno;
    double stars = 0;
    double coins = 0;
    double totalTime = 0;     // seconds, each question's answer time rounded to 0.1 s
    double totalQues = 0;     // right pops needed so far
    double totalCorrect = 0;  // right pops counted so far
    std::string lid;          // not set by the game
    double avgRxntime = 0;    // not set by the game
    double totRxntime = 0;
    std::vector<PlatformItemVO> itemData;
    std::vector<PlatformMicroVO> microData;
};

}  // namespace zumora
