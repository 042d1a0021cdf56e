#pragma once
#include <string>

namespace zumora {

// One entry of a host's level list (hosted mode "MICRO"): entry n - 1 is level n.
struct PlatformMicroVO {
    std::string microno;        // level number as text
    std::string xmlPath;        // where the host keeps the level file (read only)
    std::string status;         // "unlocked" makes the level playable
    double currentStars = 0;
    double coins = 0;
};

}  // namespace zumora
