/*
 * Provokes, against a real SQLite file in a temporary folder, the conditions under which
 * LocalStore can't open or write its database, and checks what it reports and what survives. Most
 * tests first write a healthy record through earlierRun, bring on the trouble, then lift it and
 * read the record back. LocalStore is reached through static calls and outlives a single handle,
 * so closeAll marks the border between one simulated run of the game and the next. Where a second
 * program or other user rights are needed, a lock holder or a forked child plays that part.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <set>

#include "engine/core/AppFolders.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/loop/FrameLoop.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreDatabase.h"
#include "support/FaultyDisk.h"
#include "support/StoreLockHolder.h"

using engine::core::AppFolders;
using engine::core::TraceCapture;
using engine::store::LocalStore;
using engine::store::StoreDatabase;
using Trouble = engine::store::StoreDatabase::Trouble;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using LockHolder = storetest::StoreLockHolder;

// The members are public because the lambdas in the Case table reach db() and root through a
// StoreTroubleTest reference. The class that TEST_F derives could not use protected members of its
// base that way.
class StoreTroubleTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::core::RunState::reset();
        // Process id and test name together keep tests that run side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("zumora-trouble-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        dir = root / "data";
        fs::create_directories(dir);
        // A sibling of the data folder: link targets and databases moved out of the way lie here,
        // out of the store's own folder.
        fs::create_directories(root / "outside");
        AppFolders::setData(dir);
    }
    void TearDown() override {
        // Stores are closed while their folder still exists. The removal takes an error_code so
        // that a failure can't throw out of the teardown.
        LocalStore::closeAll();
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::core::RunState::reset();
    }
    fs::path db() const { return dir / "localstores.sqlite"; }
    // A child's record written by an earlier, healthy run.
    void earlierRun() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(LocalStore::open("student_info_data")->addObject("User1", json{{"name", "Ada"}, {"globalCoins", 40}}));
        LocalStore::closeAll();
    }
    // What the file holds for the key, read by a healthy run.
    std::optional<json> stored(const std::string& key) {
        // Closing first makes the next open read the file, not a copy still in memory. Closing
        // also writes a change that is still waiting, so a test that cares who wrote it must check
        // waitingStores() before calling this.
        LocalStore::closeAll();
        auto value = LocalStore::open("student_info_data")->getObjectClone(key);
        LocalStore::closeAll();
        return value;
    }
    fs::path root, dir;
};

}  // namespace

// A store that could not be opened was shown as two empty slots. Each reason is told apart,
// nothing is changed in or beside the file, and Try again opens it once the reason is gone.
TEST_F(StoreTroubleTest, EachReasonAStoreCannotOpenIsToldAndTheFileIsLeftAsItIs) {
    // One row per reason. mend has to put back the very database that earlierRun wrote, because
    // the loop then expects User1 with 40 coins.
    struct Case {
        const char* label;
        Trouble trouble;
        std::function<void(StoreTroubleTest&)> make;
        std::function<void(StoreTroubleTest&)> mend;
    };
    // += appends to the file name itself, giving "localstores.sqlite-wal", where / would have
    // added a folder level. create_symlink throws if that name is taken, so the stores must be
    // closed before this runs.
    auto linkSide = [](const char* suffix) {
        return [suffix](StoreTroubleTest& t) {
            fs::path side = t.db();
            side += suffix;
            std::ofstream(t.root / "outside" / "target") << "outside";
            fs::create_symlink(t.root / "outside" / "target", side);
        };
    };
    // Removing a symlink takes away the link alone; its target stays for the check of its content.
    auto unlinkSide = [](const char* suffix) {
        return [suffix](StoreTroubleTest& t) {
            fs::path side = t.db();
            side += suffix;
            fs::remove(side);
        };
    };
    const Case cases[] = {
        {"linked -wal", Trouble::Unsafe, linkSide("-wal"), unlinkSide("-wal")},
        {"linked -shm", Trouble::Unsafe, linkSide("-shm"), unlinkSide("-shm")},
        {"linked -journal", Trouble::Unsafe, linkSide("-journal"), unlinkSide("-journal")},
        {"linked database", Trouble::Unsafe,
         [](StoreTroubleTest& t) {
             // The link leads to the healthy database, so only the link itself can be the reason
             // for refusing it.
             fs::rename(t.db(), t.root / "outside" / "real.sqlite");
             fs::create_symlink(t.root / "outside" / "real.sqlite", t.db());
         },
         [](StoreTroubleTest& t) {
             fs::remove(t.db());
             fs::rename(t.root / "outside" / "real.sqlite", t.db());
         }},
        {"pipe in the database's place", Trouble::Unsafe,
         [](StoreTroubleTest& t) {
             // The name must be free before mkfifo can take it. A blocking open of a pipe for
             // reading waits for a writer, and none comes here, so a store that opened it that way
             // would hang the test.
             fs::rename(t.db(), t.root / "outside" / "real.sqlite");
             ::mkfifo(t.db().c_str(), 0644);
         },
         [](StoreTroubleTest& t) {
             fs::remove(t.db());
             fs::rename(t.root / "outside" / "real.sqlite", t.db());
         }},
        {"another program's database", Trouble::NotOurs,
         [](StoreTroubleTest& t) {
             fs::rename(t.db(), t.root / "outside" / "real.sqlite");
             sqlite3* other = nullptr;
             sqlite3_open(t.db().c_str(), &other);
             // A well-formed database with a foreign table: it can be read without error, so it
             // must be told from a damaged file by what it holds.
             sqlite3_exec(other, "CREATE TABLE photos (id INTEGER, name TEXT); INSERT INTO photos VALUES (1, 'x')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         [](StoreTroubleTest& t) {
             sqlite3* other = nullptr;
             sqlite3_open(t.db().c_str(), &other);
             sqlite3_stmt* count = nullptr;
             // Counts every table and index other than photos, so a single one added by the store
             // makes the count non-zero. This has to be asked before the file is removed below.
             sqlite3_prepare_v2(other, "SELECT count(*) FROM sqlite_master WHERE name != 'photos'", -1, &count, nullptr);
             EXPECT_EQ(sqlite3_step(count), SQLITE_ROW);
             EXPECT_EQ(sqlite3_column_int(count, 0), 0) << "tables were added to another program's database";
             sqlite3_finalize(count);
             sqlite3_close(other);
             fs::remove(t.db());
             fs::rename(t.root / "outside" / "real.sqlite", t.db());
         }},
        {"a 2 GB file", Trouble::Unsafe,
         [](StoreTroubleTest& t) {
             fs::rename(t.db(), t.root / "outside" / "real.sqlite");
             int fd = ::open(t.db().c_str(), O_WRONLY | O_CREAT, 0644);
             // Sets the length to 2,147,483,648 bytes without writing any data. The LL matters:
             // the same shift on a 32-bit int would overflow.
             EXPECT_EQ(::ftruncate(fd, 2LL << 30), 0);
             ::close(fd);
         },
         [](StoreTroubleTest& t) {
             fs::remove(t.db());
             fs::rename(t.root / "outside" / "real.sqlite", t.db());
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        earlierRun();
        c.make(*this);
        {
            TraceCapture trace;
            // earlierRun has closed every store, so trouble() has to find the reason without an
            // earlier open in this run.
            EXPECT_EQ(LocalStore::trouble(), c.trouble) << c.label << ": " << trace.text();
            auto store = LocalStore::open("student_info_data");
            EXPECT_EQ(store->getObject("User1"), nullptr) << c.label;
            // The refused record is looked for again after the mend, where it must be absent.
            EXPECT_FALSE(store->addObject("User2", json{{"name", "Bo"}})) << c.label;
            EXPECT_FALSE(LocalStore::reopen()) << c.label;
        }
        // The target exists only in the three side-file cases. Unchanged text shows that nothing
        // was written through the link.
        if (fs::exists(root / "outside" / "target")) {
            EXPECT_EQ(engine::core::readFile(root / "outside" / "target").value_or(""), "outside") << c.label;
        }
        c.mend(*this);
        // Try again: the file opens, and what the troubled run did meanwhile was never written.
        EXPECT_TRUE(LocalStore::reopen()) << c.label;
        EXPECT_EQ(LocalStore::trouble(), Trouble::None) << c.label;
        auto store = LocalStore::open("student_info_data");
        ASSERT_NE(store->getObject("User1"), nullptr) << c.label;
        EXPECT_EQ((*store->getObject("User1"))["globalCoins"], 40) << c.label;
        EXPECT_EQ(store->getObject("User2"), nullptr) << c.label;
        LocalStore::closeAll();
        std::error_code ec;
        // Otherwise the later cases, which make no such link, would go on checking a leftover
        // target.
        fs::remove(root / "outside" / "target", ec);
    }
}

// Two separate runs: first a lock on an existing database, then a full disk with no database yet,
// so that the file has to be created there.
TEST_F(StoreTroubleTest, ALockHeldAtStartOrAFullDiskIsToldAndTryAgainOpensOnceItIsGone) {
    earlierRun();
    {
        LockHolder other(db(), true);
        // Without this check a holder that never got the lock would look like a fault of the
        // store.
        ASSERT_TRUE(other.held());
        TraceCapture trace;
        EXPECT_EQ(LocalStore::trouble(), Trouble::Locked) << trace.text();
        EXPECT_FALSE(LocalStore::reopen());
        other.letGo();
        EXPECT_TRUE(LocalStore::reopen());
        EXPECT_EQ((*LocalStore::open("student_info_data")->getObject("User1"))["name"], "Ada");
    }
    LocalStore::closeAll();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        storetest::FaultyDisk disk(storetest::FaultyDisk::Fault::Full);
        TraceCapture trace;
        EXPECT_EQ(LocalStore::trouble(), Trouble::DiskFull) << trace.text();
    }
    // The disk fault ended with the block above, so the same process can now create the database.
    EXPECT_TRUE(LocalStore::reopen());
}

// Root writes anywhere whatever the modes, so the read-only folder is tried by a child that has
// given up root.
TEST_F(StoreTroubleTest, AFolderTheGameMayNotWriteIsToldAsNotWritable) {
    // The child answers through its exit code: 0 for ReadOnly, 1 for another result, 3 when it
    // could not give up root. It leaves by _exit, so it never runs the fixture's teardown on the
    // folder it shares with the parent.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            ::chown(root.c_str(), 65534, 65534);
            ::chown(dir.c_str(), 65534, 65534);
            // The folders are handed over before this, and the group changes before the user,
            // since each of these steps needs root.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        ::chmod(dir.c_str(), 0555);
        TraceCapture quiet;
        ::_exit(LocalStore::trouble() == Trouble::ReadOnly ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a child killed by a signal from one that ended with a code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each write waited 2 s for another program's lock on the frame loop's thread. Now a write
// gives up at once, keeps the change, and the frame loop writes it once the lock is gone.
TEST_F(StoreTroubleTest, AWriteBlockedByAnotherProgramIsWrittenLaterFromTheFrameLoop) {
    earlierRun();
    auto clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped(clock);
    // Opened before the lock is taken; otherwise the test would meet a store that can't open, not
    // a blocked write.
    auto store = LocalStore::open("student_info_data");
    ASSERT_EQ(LocalStore::trouble(), Trouble::None);
    LockHolder other(db(), false);
    ASSERT_TRUE(other.held());
    {
        TraceCapture trace;
        EXPECT_FALSE(store->addObject("User2", json{{"name", "Bo"}}));
        EXPECT_EQ(LocalStore::waitingStores(), 1u);
        // Let go of by its holder, the store stays open until its change is written.
        store.reset();
        LocalStore::release("student_info_data");
        EXPECT_EQ(LocalStore::waitingStores(), 1u);
        // Still held: a due retry fails again and the change keeps waiting.
        clock->advance(LocalStore::RETRY_MS);
        engine::loop::FrameLoop::current().runFrame(16);
        EXPECT_EQ(LocalStore::waitingStores(), 1u);
    }
    other.letGo();
    // Not yet due: nothing is tried.
    clock->advance(LocalStore::RETRY_MS / 2);
    // The lock is already gone, so only the time can hold the write back: half of RETRY_MS has
    // passed since the failed retry.
    engine::loop::FrameLoop::current().runFrame(16);
    EXPECT_EQ(LocalStore::waitingStores(), 1u);
    clock->advance(LocalStore::RETRY_MS);
    engine::loop::FrameLoop::current().runFrame(16);
    // Checked before stored(), whose closeAll could otherwise do the writing in the frame loop's
    // place.
    EXPECT_EQ(LocalStore::waitingStores(), 0u);
    ASSERT_TRUE(stored("User2"));
    EXPECT_EQ((*stored("User2"))["name"], "Bo");
}

// A lock still held when the run ended lost the run's changes. Closing waits for it a while.
TEST_F(StoreTroubleTest, AChangeStillWaitingWhenTheGameClosesIsWrittenBeforeExit) {
    earlierRun();
    auto store = LocalStore::open("student_info_data");
    ASSERT_EQ(LocalStore::trouble(), Trouble::None);
    // The child reports through this pipe once it holds the lock, so the parent's write can't come
    // too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holds the write lock a moment after the game has begun to close, then lets go.
        sqlite3* other = nullptr;
        // The child opens a connection of its own, since SQLite connections must not be used
        // across a fork. BEGIN IMMEDIATE takes the write lock at once, not at the first write.
        bool held = sqlite3_open(db().c_str(), &other) == SQLITE_OK &&
                    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        (void)::write(ready[1], held ? "y" : "n", 1);
        ::usleep(300 * 1000);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    EXPECT_FALSE(store->addObject("User2", json{{"name", "Bo"}}));
    store.reset();
    // The child may still hold the lock here, so closing has to outlast the rest of its 300 ms.
    LocalStore::closeAll();
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(stored("User2"));
    EXPECT_EQ((*stored("User2"))["name"], "Bo");
}

// Two damaged files in a row were moved aside under one name, the second over the first.
TEST_F(StoreTroubleTest, TwoDamagedDatabasesInARowAreEachKeptUnderANameOfTheirOwn) {
    // The clock is never advanced, so both files are moved aside at the same reading and a name
    // built from the time alone would clash.
    engine::core::ScopedClock scoped(std::make_shared<engine::core::ManualClock>());
    for (char fill : {'\x5a', '\x5b'}) {
        ASSERT_TRUE(engine::core::writeFileAtomic(db(), std::string(8192, fill)));
        TraceCapture trace;
        // Damage is no lasting trouble: the bad file goes aside and the store opens.
        EXPECT_EQ(LocalStore::trouble(), Trouble::None);
        EXPECT_TRUE(trace.contains("moved aside"));
        LocalStore::closeAll();
    }
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The closing digit passes over names with a suffix such as "-wal".
        if (name.find(".corrupt-") != std::string::npos && std::isdigit(static_cast<unsigned char>(name.back())))
            kept.insert(engine::core::readFile(entry.path()).value_or("").substr(0, 1));
    }
    // The first byte identifies each file. Had the second replaced the first, the set would hold
    // one entry.
    EXPECT_EQ(kept, (std::set<std::string>{"\x5a", "\x5b"}));
}
