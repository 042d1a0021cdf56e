#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/AppMain.h"
#include "engine/core/AppFolders.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/RunState.h"
#include "support/OutputDirs.h"

namespace fs = std::filesystem;
using engine::core::DataFolderLock;

namespace {

fs::path fixture(const char* name) {
    fs::path dir = testsupport::scratchDir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Another copy of the game in a forked child: it takes the folder's lock, says so, and holds it
// until it is told to end (or is killed).
struct OtherCopy {
    pid_t pid = -1;
    int release[2] = {-1, -1};
    explicit OtherCopy(const fs::path& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        pid = ::fork();
        if (pid == 0) {
            std::string why;
            char answer = DataFolderLock::acquire(folder, why) ? 'y' : 'n', go = 0;
            if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
            (void)::read(release[0], &go, 1);
            ::_exit(0);
        }
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        ::close(ready[0]);
        ::close(ready[1]);
    }
    void kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(release[0]);
        ::close(release[1]);
        pid = -1;
    }
    ~OtherCopy() {
        if (pid > 0) kill();
    }
};

}  // namespace

// Two copies on one folder each kept the players in memory and wrote them back whole, losing
// each other's coins. The second copy now says so and ends before it reads or writes anything.
TEST(DataFolderLock, ASecondCopyOnTheSameFolderEndsAndAKilledCopyLeavesTheFolderFree) {
    engine::core::RunState::reset();
    const fs::path dir = fixture("data-folder-lock");
    // A temp file of an interrupted save: only the copy that holds the folder may clean it up.
    const fs::path stale = dir / "progress.xml.tmp-999999";
    { std::ofstream(stale) << "x"; }
    bool ran = false;
    auto startUp = [&](engine::app::Runtime&) { ran = true; };
    {
        OtherCopy other(dir);
        EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10", "--data-dir", dir.string()}, startUp), 3);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(fs::exists(stale));
        // Killed, the other copy holds nothing any more.
        other.kill();
        EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10", "--data-dir", dir.string()}, startUp), 0);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(fs::exists(stale));
    }
    // While this process holds it, a copy started now (a child) cannot take it.
    EXPECT_TRUE(DataFolderLock::held());
    pid_t child = ::fork();
    if (child == 0) {
        std::string why;
        bool busy = false;
        ::_exit(!DataFolderLock::acquire(dir, why, &busy) && busy ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    engine::core::RunState::reset();
    EXPECT_FALSE(DataFolderLock::held());
}

// Only --data-dir was checked: a ZUMORA_DATA_DIR that could not be written sent the stores
// nowhere without a word.
TEST(DataFolderLock, TheFolderFromTheEnvironmentIsCheckedLikeTheCommandLines) {
    engine::core::RunState::reset();
    const fs::path dir = fixture("data-folder-env");
    const fs::path plainFile = dir / "a-file";
    { std::ofstream(plainFile) << "x"; }
    const char* before = std::getenv("ZUMORA_DATA_DIR");
    std::string saved = before ? before : "";
    ::setenv("ZUMORA_DATA_DIR", (plainFile / "zumora").c_str(), 1);
    bool ran = false;
    EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10"}, [&](engine::app::Runtime&) { ran = true; }), 2);
    EXPECT_FALSE(ran);
    if (before) {
        ::setenv("ZUMORA_DATA_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("ZUMORA_DATA_DIR");
    }
    engine::core::RunState::reset();
}
