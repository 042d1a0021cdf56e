/*
 * Checks the process-wide services under the engine: clock, random source, once-only trace keys,
 * file saving, and the reset that returns them to their defaults. Most tests swap in a hand-driven
 * clock or scripted numbers through a scoped object, then read them back through the same static
 * current() that callers use. Trace output is caught by a TraceCapture that lives inside the test.
 * The file tests write under one folder per process and remove it afterwards. The last test
 * installs its clock and random source without a scope, because RunState::reset() is what must
 * undo that.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"

using namespace engine::core;
namespace fs = std::filesystem;

TEST(ClockTest, ManualClockMovesOnlyForward) {
    auto clock = std::make_shared<ManualClock>(1000.0);
    ScopedClock scoped(clock);
    // The 1000 given to the constructor is only the epoch base, so running time still starts at 0.
    EXPECT_EQ(Clock::current().nowMs(), 0.0);
    clock->advance(16.5);
    // A negative step is ignored: running time stays at 16.5 and the epoch reads 1000 + 16.5.
    clock->advance(-5);
    EXPECT_DOUBLE_EQ(Clock::current().nowMs(), 16.5);
    EXPECT_DOUBLE_EQ(Clock::current().epochMs(), 1016.5);
}

TEST(RandomTest, SeededSourceRepeatsAndStaysInUnitInterval) {
    SeededRandom a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(RandomTest, ScriptedSourcePlaysBackThenRepeatsLast) {
    auto s = std::make_shared<ScriptedRandom>(std::vector<double>{0.25, 0.5});
    ScopedRandom scoped(s);
    EXPECT_EQ(RandomSource::current().next(), 0.25);
    EXPECT_EQ(RandomSource::current().next(), 0.5);
    // The script holds two values, so the third draw repeats 0.5. It still counts as a draw, hence
    // 3 below.
    EXPECT_EQ(RandomSource::current().next(), 0.5);
    EXPECT_EQ(s->draws(), 3u);
}

TEST(TraceTest, OnceWritesAKeyOnlyOnce) {
    TraceCapture cap;
    Trace::once("tex:a", "assets", "missing a");
    // The first argument alone decides whether a line is written, so this repeat is dropped while
    // "tex:b" passes.
    Trace::once("tex:a", "assets", "missing a");
    Trace::once("tex:b", "assets", "missing b");
    EXPECT_EQ(cap.text(), "assets: missing a\nassets: missing b\n");
}

class FilesTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart. Nothing creates this folder beforehand:
    // writeFileAtomic has to make missing parents itself.
    fs::path dir = fs::temp_directory_path() / ("zumora-files-" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemp) {
    fs::path f = dir / "a" / "progress.xml";
    ASSERT_TRUE(writeFileAtomic(f, "first"));
    ASSERT_TRUE(writeFileAtomic(f, "second, longer"));
    EXPECT_EQ(readFile(f).value(), "second, longer");
    // A temporary file left beside the target would make this count 2.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "a")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AtomicWriteIntoUnwritablePlaceFailsAndSaysSo) {
    TraceCapture cap;
    // The kernel lets nobody create folders under /proc, so this fails even when the tests run as
    // root.
    EXPECT_FALSE(writeFileAtomic("/proc/zumora/nothing.xml", "x"));
    EXPECT_TRUE(cap.contains("files"));
}

TEST_F(FilesTest, TempFilesOfKilledSavesAreRemovedAtStartUp) {
    // A process id that no longer runs: a child that has already exited.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit skips the exit handlers inherited from the test runner. The wait below reaps the
    // child; until then its id would still count as existing.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    struct Case {
        const char* file;
        std::string suffix;
        bool removed;
    };
    // Only ".tmp-" followed by the id of a process that is gone marks a file for removal, at any
    // folder depth. That fits the first three entries, hence the count of 3.
    const Case cases[] = {
        {"progress.xml", ".tmp-" + dead, true},
        {"User1/Grade - 3/progress.xml", ".tmp-" + dead, true},
        {"Grade - 3/1.2.xml", ".tmp-" + dead, true},
        {"User2/progress.xml", ".tmp-" + alive, false},  // a save still going on in this process
        {"progress.xml", "", false},
        {"notes.txt", ".tmp-abc", false},
        {"notes.txt", ".tmp-", false},
        {"localstores.sqlite", "-wal", false},
    };
    for (const Case& c : cases) ASSERT_TRUE(writeFileAtomic(dir / (c.file + c.suffix), "x")) << c.file << c.suffix;
    TraceCapture cap;
    EXPECT_EQ(removeStaleTempFiles(dir), 3u);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / (c.file + c.suffix)), !c.removed) << c.file << c.suffix;
    EXPECT_TRUE(cap.contains("temporary files"));
    EXPECT_EQ(removeStaleTempFiles(dir / "missing"), 0u);
}

TEST(ResolveUnderTest, KeepsOutsideTextInsideItsFolder) {
    // Refusal goes by the form of the text: "./a" would stay inside the folder and is still turned
    // down, as is a backslash path.
    struct Case { const char* rel; bool ok; } cases[] = {
        {"1.1.xml", true},         {"Grade - 1/progress.xml", true}, {"../x.xml", false},
        {"a/../../x", false},      {"/etc/passwd", false},           {"", false},
        {"a\\..\\b", false},       {"./a", false},
    };
    for (const auto& c : cases) {
        auto r = resolveUnder("/data", c.rel);
        EXPECT_EQ(r.has_value(), c.ok) << c.rel;
        if (r) {
            // Searching from position 0 makes this a starts-with test, and the closing slash keeps
            // a sibling such as "/database" from passing.
            EXPECT_EQ(r->string().rfind("/data/", 0), 0u) << c.rel;
        }
    }
}

// The game's owners hold display objects, tweens and mediators of the engine's: they are put
// back first, whatever order the owners registered in, and an owner registered again keeps one
// reset.
TEST(RunStateTest, GameOwnersAreResetBeforeEngineOwnersAndEachOwnerOnce) {
    // Static because the callbacks stay registered after this test ends, and a later reset() runs
    // them again.
    static std::string order;
    RunState::add("test engine owner", RunState::Depth::Engine, [] { order += "E"; });
    RunState::add("test game owner", RunState::Depth::Game, [] { order += "G"; });
    // The same name replaces the earlier callback, so "g" is expected and "G" must not appear.
    RunState::add("test game owner", RunState::Depth::Game, [] { order += "g"; });
    order.clear();
    RunState::reset();
    EXPECT_EQ(order, "gE");
    auto owners = RunState::owners();
    EXPECT_EQ(std::count(owners.begin(), owners.end(), "test game owner"), 1);
}

// A clock, a random source and a once-key a test left behind reached the next test.
TEST(RunStateTest, ResetGivesBackTheRealClockTheDefaultRandomAndEveryOnceKey) {
    Clock::install(std::make_shared<ManualClock>());
    RandomSource::install(std::make_shared<ScriptedRandom>(std::vector<double>{0.25}));
    {
        // This capture ends before the reset, so the key is already used up when the second
        // capture starts.
        TraceCapture quiet;
        Trace::once("run-state:key", "test", "first");
    }
    RunState::reset();
    EXPECT_NE(dynamic_cast<RealClock*>(&Clock::current()), nullptr);
    EXPECT_NE(dynamic_cast<SeededRandom*>(&RandomSource::current()), nullptr);
    TraceCapture cap;
    Trace::once("run-state:key", "test", "again");
    EXPECT_TRUE(cap.contains("again"));
}

