/*
 * Checks that registering a module only stores its factory, that the first load runs it, and that
 * later loads hand back the same object, so one entry object can be started several times. A load
 * that fails gives null and leaves a trace line instead of raising. The registry is reached
 * through static calls by module name, and registration has to come before the load.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/module/ModuleRegistry.h"

using engine::module::Module;
using engine::module::ModuleRegistry;

namespace {

struct CountingGame : Module {
    static inline int made = 0;
    int starts = 0;
    CountingGame() { ++made; }
    void initGame(const std::any& constants) override {
        // The pointer form of any_cast gives null unless the value is exactly an int, so the calls
        // with 1 and 2 bring starts to 2.
        if (std::any_cast<int>(&constants)) ++starts;
    }
};

class ModuleRegistryTest : public ::testing::Test {
protected:
    // The count is static and outlives each test object, so it is zeroed before every test.
    void SetUp() override { CountingGame::made = 0; }
};

TEST_F(ModuleRegistryTest, LoadMakesTheEntryObjectOnceAndReusesIt) {
    ModuleRegistry::registerModule("FunGame", [] { return std::make_shared<CountingGame>(); });
    EXPECT_TRUE(ModuleRegistry::has("FunGame"));
    EXPECT_FALSE(ModuleRegistry::isLoaded("FunGame"));
    auto first = ModuleRegistry::load("FunGame");
    ASSERT_NE(first, nullptr);
    first->initGame(1);
    auto second = ModuleRegistry::load("FunGame");
    second->initGame(2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(CountingGame::made, 1);
    EXPECT_EQ(std::static_pointer_cast<CountingGame>(first)->starts, 2);
    EXPECT_TRUE(ModuleRegistry::isLoaded("FunGame"));
}

TEST_F(ModuleRegistryTest, UnknownOrFailingModulesAreLoggedAndGiveNothing) {
    engine::core::TraceCapture trace;
    ModuleRegistry::registerModule("Broken", []() -> std::shared_ptr<Module> { throw std::runtime_error("no art"); });
    ModuleRegistry::registerModule("Empty", [] { return std::shared_ptr<Module>(); });
    EXPECT_EQ(ModuleRegistry::load("Missing"), nullptr);
    EXPECT_EQ(ModuleRegistry::load("Broken"), nullptr);
    EXPECT_EQ(ModuleRegistry::load("Empty"), nullptr);
    EXPECT_FALSE(ModuleRegistry::isLoaded("Broken"));
    EXPECT_TRUE(trace.contains("no module named Missing"));
    EXPECT_TRUE(trace.contains("no art"));
    EXPECT_TRUE(trace.contains("Empty made no entry object"));
}

}  // namespace
