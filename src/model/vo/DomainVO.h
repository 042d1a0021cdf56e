#pragma once
#include <string>
#include <vector>

#include "model/vo/MicroLevelVO.h"

namespace zumora {

// One domain of the grade (one icon of the domain map) with its playable levels.
struct DomainVO {
    std::string domainName;
    std::string disp;
    std::string status;        // "unlocked" or "locked"
    std::string currentStars;  // stars earned over the playable levels, as decimal text
    std::string totalStars;    // 3 per level element, hidden levels included, as decimal text
    std::vector<MicroLevelVO> microLevels;
};

}  // namespace zumora
