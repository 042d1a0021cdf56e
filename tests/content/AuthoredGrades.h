#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The grades that have a curriculum source in the repository; each is checked in its packaged
// form, so a grade cannot ship without its checks.
inline std::vector<int> authoredGrades() {
    std::vector<int> grades;
    for (int g = 1; g <= 5; ++g)
        if (std::filesystem::exists(std::filesystem::path(ZUMORA_SOURCE_DIR) / "content" / ("grade-" + std::to_string(g) + ".json")))
            grades.push_back(g);
    return grades;
}
