#pragma once
#include <string_view>

namespace engine::input {

// One step of the touch stream, in screen pixels: the single pointer of the game (mouse or
// first finger) in one phase ("began", "moved", "ended", "hover").
struct TouchSample {
    int id = 0;
    std::string_view phase;
    double x = 0;
    double y = 0;
    double timeMs = 0;
};

}  // namespace engine::input
