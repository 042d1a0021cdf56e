#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zumora {

// One entry of a host's level list (hosted mode "MICRO"): entry n - 1 is level n.
struct PlatformMicroVO {
    std::string microno;        // level number as text
    std::string xmlPath;        // where the host keeps the level file (read only)
    std::string status;         // "unlocked" makes the level playable
    double currentStars = std::numeric_limits<double>::quiet_NaN();  // unset until the host says
    double totalStars = 3;  // not read by the game
    double coins = 0;
    std::string lid;        // not read by the game
    std::string disp;       // not read by the game
    std::string ver;        // not read by the game

    // The entry of level number microno (entry microno - 1), or null when the text is no
    // whole number of the list: the number comes from the host, so it is checked and a bad
    // one logged, and the caller skips its update or load.
    static PlatformMicroVO* byLevelNumber(std::vector<PlatformMicroVO>& list, std::string_view microno);
};

}  // namespace zumora
