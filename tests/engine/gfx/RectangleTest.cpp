#include <gtest/gtest.h>

#include "engine/gfx/Rectangle.h"

namespace engine::gfx {
namespace {

// Drops and label boxes are judged by overlaps: only a shared area counts, never a shared edge.
TEST(RectangleTest, OverlapsOnlyWithAnAreaInCommon) {
    const Rectangle box{10, 10, 20, 20};
    struct Case {
        const char* name;
        Rectangle other;
        bool overlaps;
    };
    for (const Case& c : {Case{"crossing a corner", {25, 25, 20, 20}, true}, Case{"inside", {15, 15, 2, 2}, true},
                          Case{"around it", {0, 0, 100, 100}, true}, Case{"edge to edge", {30, 10, 5, 20}, false},
                          Case{"corner to corner", {30, 30, 5, 5}, false}, Case{"apart", {50, 50, 5, 5}, false},
                          Case{"no width", {15, 15, 0, 5}, false}, Case{"negative size", {40, 40, -20, -20}, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.overlaps(box), c.overlaps);
    }
}

}  // namespace
}  // namespace engine::gfx
