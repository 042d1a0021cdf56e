#pragma once

namespace engine::gfx {

// A point or a vector in some object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace engine::gfx
