#pragma once
#include <string>

namespace zumora {

// One playable level of a domain as the maps show it, read from the loaded progress file.
struct MicroLevelVO {
    std::string levelName;
    std::string levelXml;  // level-file base name; never empty here (hidden levels are left out)
    std::string status;    // "unlocked" or "locked"
    double stars = 0;
    double coins = 0;
    double score = 0;
};

}  // namespace zumora
