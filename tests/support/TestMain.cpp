// The main of every test executable: the run's state is reset before each test starts and
// after it ends, so a test passes alone, with the others, and in any order.
#include <gtest/gtest.h>

#include "engine/core/RunState.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
    // Before the fixture is made, so its members start from the first state too.
    void OnTestStart(const ::testing::TestInfo&) override { engine::core::RunState::reset(); }
    // After the fixture is gone, so nothing it left reaches the next test.
    void OnTestEnd(const ::testing::TestInfo&) override { engine::core::RunState::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return RUN_ALL_TESTS();
}
