#pragma once
#include <string>

namespace zumora {

// The result of one question of a level, for a host (made when the question is first completed).
struct PlatformItemVO {
    std::string itemID;
    std::string toid;          // not set by the game
    int isCorret = 0;          // 1 when the first completion had no wrong answer
    int coins = 0;             // time bonus included
    int noOfAttempts = 0;
    double reactionTime = 0;   // seconds in 0.1 steps
    int item_pos = 0;          // 1-based order answered
    std::string timestamp;     // ISO 8601 UTC text of the record's creation
};

}  // namespace zumora
