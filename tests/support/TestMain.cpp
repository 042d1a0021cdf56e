// The main of every test executable: the run's state is reset before each test starts and
// after it ends, so a test passes alone, with the others, and in any order. Every reset gives
// the test a random source of its own, seeded from its name: its draws are the same in every
// run and order, and a failing test replays alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RandomSource.h"
#include "engine/core/RunState.h"
#include "support/OutputDirs.h"

namespace {

// The seed of the test now running (FNV-1a of "Suite.Name"); a fixed one between tests.
std::uint64_t currentSeed() {
    std::uint64_t seed = 14695981039346656037ull;
    auto mix = [&seed](std::string_view text) {
        for (unsigned char c : text) seed = (seed ^ c) * 1099511628211ull;
    };
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        mix(test->test_suite_name());
        mix(".");
        mix(test->name());
    }
    return seed;
}

class FreshRun : public ::testing::EmptyTestEventListener {
    // Before the fixture is made, so its members start from the first state too.
    void OnTestStart(const ::testing::TestInfo&) override { engine::core::RunState::reset(); }
    // After the fixture is gone, so nothing it left reaches the next test.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Failed())
            std::printf("[   SEED   ] %s.%s drew from random seed %llu (from its name)\n", test.test_suite_name(),
                        test.name(), static_cast<unsigned long long>(currentSeed()));
        engine::core::RunState::reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A test that names no data folder gets this process's own, never the user's: the game's
    // default is the user's data folder, which a forgetful test would fill or find locked by
    // a game being played.
    const std::filesystem::path ownData =
        testsupport::scratchDir() / ("data-of-" + std::to_string(::getpid()));
    ::setenv("ZUMORA_DATA_DIR", ownData.c_str(), 1);
    // Registered after every reset of the program, so it runs after the engine's own random
    // reset, also when a test resets the run itself.
    engine::core::RunState::add("test random seed", engine::core::RunState::Depth::Engine, [] {
        engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(currentSeed()));
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(ownData, ignored);
    return status;
}
