#pragma once
#include <gtest/gtest.h>

#include <cstddef>

namespace zumora::testing {

// The live-object counts of debug and test builds: display objects, mediators, scopes, tweens
// and delayed calls, timers, and HTTP requests still out. A screen test takes them before a
// screen comes and asserts that they are back once it has gone:
//     auto before = LiveObjects::now();
//     ... register, play, switch away, run a few frames ...
//     EXPECT_TRUE(LiveObjects::backTo(before));
struct LiveObjects {
    std::size_t displayObjects = 0;
    std::size_t mediators = 0;
    std::size_t scopes = 0;
    std::size_t clockItems = 0;
    std::size_t timers = 0;
    std::size_t requests = 0;

    // The counts right now.
    static LiveObjects now();
    // Success when every count is where it was at start; else which kinds grew or shrank.
    static ::testing::AssertionResult backTo(const LiveObjects& start);
};

}  // namespace zumora::testing
