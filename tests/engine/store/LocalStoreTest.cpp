/*
 * Exercises a persistent store of JSON records on a real SQLite file in a temporary folder. A test
 * looks at a value in three places: in memory through the store's handles, on disk through a
 * second connection, and after a restart, which is played by closing all stores and opening them
 * again. Later tests corrupt, lock or withhold the file, or kill a writing child process, and
 * check that earlier records are neither emptied nor half written. The data folder and the open
 * stores are process-wide, so the fixture sets the folder before a store is opened and closes the
 * stores before the folder goes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/Trace.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreDatabase.h"
#include "support/FaultyDisk.h"
#include <sqlite3.h>

using engine::core::AppFolders;
using engine::core::TraceCapture;
using engine::store::LocalStore;
using engine::store::StoreDatabase;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs and neighbouring tests out
        // of each other's files.
        dir = fs::temp_directory_path() /
              ("zumora-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed earlier run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppFolders::setData(dir);
    }
    void TearDown() override {
        LocalStore::closeAll();  // the store file is closed before its folder goes
        fs::remove_all(dir);
    }
    // The path where the stores are expected to keep their file; the byte comparisons and the
    // planted garbage depend on it.
    fs::path dbFile() const { return dir / "localstores.sqlite"; }
    // A player written by an earlier, healthy run; the bytes of the file it left.
    std::string childStoreOnDisk() {
        EXPECT_TRUE(LocalStore::open("student_info_data")->addObject("User1", json{{"name", "Ada"}, {"globalCoins", 40}}));
        // Closing first means the bytes are read from a file that no store here still has open.
        LocalStore::closeAll();
        return engine::core::readFile(dbFile()).value_or("");
    }
    // After a run that could not open the file: the file is as it was, nothing was moved
    // aside, and a healthy next run finds the player again.
    void expectFileKeptAndReadAgain(const std::string& before, const char* label) {
        // Bytes are compared before the store is opened again, because opening may itself change
        // the file. Callers must have closed their stores, or the open below would hand back the
        // one in memory.
        EXPECT_EQ(engine::core::readFile(dbFile()).value_or(""), before) << label;
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << label;
        auto again = LocalStore::open("student_info_data");
        ASSERT_NE(again->getObject("User1"), nullptr) << label;
        EXPECT_EQ((*again->getObject("User1"))["globalCoins"], 40) << label;
        // User2 was added while the file could not be used, so it must not turn up here.
        EXPECT_EQ(again->getObject("User2"), nullptr) << label;
        LocalStore::closeAll();
    }
    // What the disk holds for one key, read through a second connection.
    std::optional<json> onDisk(const std::string& store, const std::string& key) {
        StoreDatabase db(dbFile());
        // A list can lie on disk in two parts: a row with a whole value, and entries appended to
        // it later.
        std::vector<StoreDatabase::Row> rows, appended;
        db.load(store, rows, &appended);
        std::optional<json> value;
        for (auto& [k, text] : rows)
            if (k == key) value = json::parse(text);
        // Appended entries are put back in the order loaded: a row ["a"] with an appended "b"
        // gives ["a","b"]. They count only when the key has a row; without one the result stays
        // empty.
        for (auto& [k, text] : appended)
            if (k == key && value) value->push_back(json::parse(text));
        return value;
    }

    fs::path dir;
};

TEST_F(LocalStoreTest, LiveValueChangeReachesDiskWithTheNextWriteOfItsStore) {
    auto students = LocalStore::open("student_info_data");
    ASSERT_TRUE(students->addObject("User1", json{{"name", "Ada"}, {"globalCoins", 10}}));
    // Opening the same name twice gives the same object, so two callers see each other's changes.
    EXPECT_EQ(LocalStore::open("student_info_data"), students);

    // The handle is the stored value itself. Changing it tells the store nothing, so memory shows
    // 40 while the disk still has 10.
    auto record = students->getObject("User1");
    (*record)["globalCoins"] = 40;
    EXPECT_EQ((*students->getObject("User1"))["globalCoins"], 40);
    EXPECT_EQ((*onDisk("student_info_data", "User1"))["globalCoins"], 10);

    // Writing User2 must also carry the silent change to User1, which the store has to discover
    // for itself.
    ASSERT_TRUE(students->addObject("User2", json{{"name", "Bo"}}));
    EXPECT_EQ((*onDisk("student_info_data", "User1"))["globalCoins"], 40);

    // A copy is detached; a removed value stays usable by whoever still holds it.
    auto copy = students->getObjectClone("User1");
    (*copy)["globalCoins"] = 99;
    EXPECT_EQ((*record)["globalCoins"], 40);
    // Removal takes the key out of the store, but the value lives on as long as the handle does.
    students->removeObject("User1");
    EXPECT_EQ((*record)["name"], "Ada");
    EXPECT_EQ(students->getObject("User1"), nullptr);
    // The flush makes sure the removal has reached the disk before it is checked there.
    ASSERT_TRUE(students->flush());
    EXPECT_FALSE(onDisk("student_info_data", "User1"));
}

TEST_F(LocalStoreTest, AddAppendsToAListOrStartsOne) {
    struct Case {
        const char* label;
        // Empty means the key is absent when the add is made.
        std::optional<json> before;
        json expected;
    };
    const Case cases[] = {
        {"missing key", std::nullopt, json::array({"new"})},
        {"existing list", json::array({"a", "b"}), json::array({"a", "b", "new"})},
        {"value that is no list", json{{"x", 1}}, json::array({"new"})},
    };
    auto reports = LocalStore::open("REPORT_DATA");
    for (const Case& c : cases) {
        // Each case starts without the key, so the previous case's list cannot leak into it.
        reports->removeObject("User1Grade3");
        if (c.before) reports->setObject("User1Grade3", *c.before);
        // In the last case the object {"x":1} cannot take an entry and is replaced by a new list,
        // ["new"].
        ASSERT_TRUE(reports->addObject("User1Grade3", "new", LocalStore::ADD)) << c.label;
        EXPECT_EQ(*reports->getObject("User1Grade3"), c.expected) << c.label;
        // No flush in between: a successful add is already on disk.
        EXPECT_EQ(*onDisk("REPORT_DATA", "User1Grade3"), c.expected) << c.label;
    }
    // SET with the same key replaces the list instead of adding to it.
    reports->addObject("User1Grade3", json{{"replaced", true}}, LocalStore::SET);
    EXPECT_EQ(*reports->getObject("User1Grade3"), (json{{"replaced", true}}));
}

TEST_F(LocalStoreTest, AddingToALongListKeepsEveryChangeAcrossRestarts) {
    // Each step, then what a restart finds under the key.
    auto queue = LocalStore::open("LEADERBOARD_QUEUE_DATA");
    const std::string key = "LEADERBOARD_QUEUE_KEY";
    json expected = json::array();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(queue->addObject(key, json{{"data", {{"stars", i}}}}, LocalStore::ADD));
        expected.push_back(json{{"data", {{"stars", i}}}});
    }
    EXPECT_EQ(*onDisk("LEADERBOARD_QUEUE_DATA", key), expected);

    // A batch accepted: the rest written back whole, then more added after it.
    json rest(std::vector<json>(expected.begin() + 3, expected.end()));
    // Entries 0 to 4 were added and the first three are taken as accepted, leaving 3 and 4. The
    // replacement must also drop what was appended before, or the old entries would return after a
    // restart.
    ASSERT_TRUE(queue->addObject(key, rest, LocalStore::SET));
    ASSERT_TRUE(queue->addObject(key, json{{"data", {{"stars", 9}}}}, LocalStore::ADD));
    rest.push_back(json{{"data", {{"stars", 9}}}});
    LocalStore::closeAll();
    queue = LocalStore::open("LEADERBOARD_QUEUE_DATA");
    EXPECT_EQ(*queue->getObjectClone(key), rest);
    // The list is now 3, 4, 9: asking for two gives 3 and 4, and asking for 50 gives all three
    // without complaint. These reads return copies, so no live handle to the list is out yet.
    EXPECT_EQ(queue->getFrontClone(key, 2), json(std::vector<json>(rest.begin(), rest.begin() + 2)));
    EXPECT_EQ(queue->getFrontClone(key, 50), rest);

    // A live handle given out: its changes to earlier entries go with the next add.
    auto live = queue->getObject(key);
    (*live)[0]["data"]["stars"] = 7;
    // Storing just the new entry would lose the change to the first one, so this add must write
    // that too. The disk then holds four entries: 7, 4, 9, 10.
    ASSERT_TRUE(queue->addObject(key, json{{"data", {{"stars", 10}}}}, LocalStore::ADD));
    EXPECT_EQ((*onDisk("LEADERBOARD_QUEUE_DATA", key))[0]["data"]["stars"], 7);
    EXPECT_EQ(onDisk("LEADERBOARD_QUEUE_DATA", key)->size(), 4u);

    // Removed and started again: nothing of the old list comes back.
    queue->addObject("REPORT", "a", LocalStore::ADD);
    queue->addObject("REPORT", "b", LocalStore::ADD);
    // Two entries were added separately, and removal has to take both, not just the start of the
    // list.
    queue->removeObject("REPORT");
    queue->addObject("REPORT", "new", LocalStore::ADD);
    LocalStore::closeAll();
    EXPECT_EQ(*LocalStore::open("LEADERBOARD_QUEUE_DATA")->getObjectClone("REPORT"), json::array({"new"}));
    // A missing key gives no value at all, which differs from an empty list.
    EXPECT_FALSE(LocalStore::open("LEADERBOARD_QUEUE_DATA")->getFrontClone("missing", 3));
}

TEST_F(LocalStoreTest, StoresComeBackAfterARestart) {
    // Mixes a long run of digits kept as text, a nested object and a fraction, so a change of type
    // on the way through the file would show.
    json appRecord = {{"deviceID", "17000000000001234"}, {"pnTagObj", {{"User1", true}}}, {"n", 1.5}};
    LocalStore::open("APP_DATA")->addObject("APP_DATA_KEY", appRecord);
    // An empty list is still a value: its key has to survive the restart.
    LocalStore::open("LOG_DATA")->addObject("LOG_KEY", json::array());
    LocalStore::closeAll();

    auto app = LocalStore::open("APP_DATA");
    ASSERT_NE(app->getObject("APP_DATA_KEY"), nullptr);
    EXPECT_EQ(*app->getObject("APP_DATA_KEY"), appRecord);
    EXPECT_EQ(LocalStore::open("LOG_DATA")->keys(), (std::vector<std::string>{"LOG_KEY"}));
    // A store that was never written opens empty instead of failing.
    EXPECT_TRUE(LocalStore::open("PLAYER_DATA")->keys().empty());
}

TEST_F(LocalStoreTest, ReleaseWritesPendingChangesAndReadsAgainOnOpen) {
    auto queue = LocalStore::open("Logger.RestService.queue.ZUMORA_GRADE3");
    // Not followed by a flush, so the release below is what has to bring it to disk.
    queue->setObject("elements", json::array({{{"name", "abc"}, {"meta", nullptr}}}));
    LocalStore::release("Logger.RestService.queue.ZUMORA_GRADE3");
    auto again = LocalStore::open("Logger.RestService.queue.ZUMORA_GRADE3");
    // The old handle is still held, so its address cannot be reused and a different pointer really
    // means a new object.
    EXPECT_NE(again, queue);
    EXPECT_EQ((*again->getObject("elements"))[0]["name"], "abc");
}

TEST_F(LocalStoreTest, QuotesAndSqlInNamesKeysAndValuesAreStoredAsText) {
    // Used as store name, key, field name and value alike. Pasted into a statement unescaped, its
    // quote would end the text and let the rest run as SQL.
    const std::string hostile = "Robert'); DROP TABLE records; --\"\\ ' OR 1=1";
    auto store = LocalStore::open(hostile);
    ASSERT_TRUE(store->addObject(hostile, json{{"name", hostile}, {hostile, "\"quoted\""}}));
    // A second, ordinary store shows that the other records in the file are untouched.
    ASSERT_TRUE(LocalStore::open("student_info_data")->addObject("User1", json{{"name", "Ada"}}));
    LocalStore::closeAll();

    auto back = LocalStore::open(hostile);
    ASSERT_NE(back->getObject(hostile), nullptr);
    EXPECT_EQ((*back->getObject(hostile))["name"], hostile);
    EXPECT_EQ((*back->getObject(hostile))[hostile], "\"quoted\"");
    EXPECT_EQ((*LocalStore::open("student_info_data")->getObject("User1"))["name"], "Ada");
}

TEST_F(LocalStoreTest, CorruptDatabaseIsMovedAsideAndLoggedNeverEmptiedInPlace) {
    // Eight kilobytes that do not begin with the SQLite header, so the file exists but cannot be
    // read as a database.
    const std::string garbage(8192, '\x5a');
    ASSERT_TRUE(engine::core::writeFileAtomic(dbFile(), garbage));
    TraceCapture trace;
    auto store = LocalStore::open("student_info_data");
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(trace.contains("moved aside"));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
    // Exactly one file is set aside, with its bytes unchanged, so its contents could still be
    // examined.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::core::readFile(aside[0]), garbage);

    // The store opened over the damaged file stays usable, and what it writes now lasts through a
    // restart.
    EXPECT_TRUE(store->addObject("User1", json{{"name", "Ada"}}));
    LocalStore::closeAll();
    EXPECT_EQ((*LocalStore::open("student_info_data")->getObject("User1"))["name"], "Ada");
}

TEST_F(LocalStoreTest, FullDiskOrReadErrorAtStartNeverEmptiesTheChildsStore) {
    using storetest::FaultyDisk;
    struct Case {
        const char* label;
        FaultyDisk::Fault fault;
    };
    const Case cases[] = {{"full disk", FaultyDisk::Fault::Full}, {"read error", FaultyDisk::Fault::ReadError}};
    for (const Case& c : cases) {
        // SetUp ran once for both cases, so the second needs its own clean folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string before = childStoreOnDisk();
        // An empty result would mean there was nothing to protect, and the later comparison would
        // pass for nothing.
        ASSERT_FALSE(before.empty()) << c.label;
        {
            // The fault covers only this block; the check after it needs a healthy disk.
            FaultyDisk disk(c.fault);
            TraceCapture trace;
            auto store = LocalStore::open("student_info_data");
            EXPECT_TRUE(trace.contains("keeps its changes in memory")) << c.label << ": " << trace.text();
            // A full or failing disk does not mean a damaged file, so it must not be handled like
            // the corrupt database above.
            EXPECT_FALSE(trace.contains("moved aside")) << c.label;
            // The run goes on in memory; nothing of it reaches the file.
            EXPECT_FALSE(store->addObject("User2", json{{"name", "Bo"}})) << c.label;
            EXPECT_EQ((*store->getObject("User2"))["name"], "Bo") << c.label;
            // Closed while the fault is still active, so closing cannot slip User2 into the file.
            LocalStore::closeAll();
        }
        expectFileKeptAndReadAgain(before, c.label);
    }
}

TEST_F(LocalStoreTest, StoreLockedByAnotherProcessAtStartIsWaitedForAndNeverEmptied) {
    // Returns with the stores closed before the fork, because an open SQLite connection must not
    // be carried into a child process.
    const std::string before = childStoreOnDisk();
    // Two one-way signals: over the first the child reports that it holds the lock, over the
    // second the parent tells it to let go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program holding the whole file until it is told to let go.
        sqlite3* other = nullptr;
        char go = 0;
        bool held = sqlite3_open(dbFile().c_str(), &other) == SQLITE_OK &&
                    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
        char answer = held ? 'y' : 'n';
        // The child answers and then blocks here, keeping the lock for as long as the parent needs
        // it. It leaves through _exit, so the test framework it inherited does not run its own
        // exit work twice.
        if (::write(ready[1], &answer, 1) != 1 || ::read(done[0], &go, 1) != 1) ::_exit(2);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ::_exit(held ? 0 : 1);
    }
    char answer = 0;
    // Blocks until the child has answered, so the store below is opened against a lock that is
    // really held.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    {
        TraceCapture trace;
        auto store = LocalStore::open("student_info_data");
        EXPECT_TRUE(trace.contains("keeps its changes in memory")) << trace.text();
        EXPECT_FALSE(trace.contains("moved aside"));
        EXPECT_FALSE(store->addObject("User2", json{{"name", "Bo"}}));
        // Closed before the child lets go, so the store has no chance to write User2 once the lock
        // is free.
        LocalStore::closeAll();
    }
    ASSERT_EQ(::write(done[1], "g", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    // Exit code 0 means the child did hold the lock, 1 that it did not, 2 that a pipe failed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectFileKeptAndReadAgain(before, "lock held");
}

TEST_F(LocalStoreTest, FailedWriteIsLoggedAndKeepsTheRecordInMemory) {
    // App storage that is a plain file: no database can be made under it.
    fs::path blocked = dir / "blocked";
    std::ofstream(blocked) << "not a folder";
    // Replaces the folder chosen in SetUp and has to come before the open. The plain file lies
    // inside the test folder, so the normal cleanup removes it.
    AppFolders::setData(blocked);
    TraceCapture trace;
    auto store = LocalStore::open("student_info_data");
    EXPECT_FALSE(store->addObject("User1", json{{"name", "Ada"}}));
    EXPECT_EQ((*store->getObject("User1"))["name"], "Ada");
    EXPECT_TRUE(trace.contains("store"));
    // The trace may say that a store failed, but not what the record contained.
    EXPECT_FALSE(trace.contains("Ada"));
}

TEST_F(LocalStoreTest, KillDuringWritesLosesAtMostTheWriteInFlight) {
    // With 4000 padding characters each, 40 records make about 160,000 bytes per flush, enough for
    // a kill to land in the middle of one.
    constexpr int KEYS = 40;
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        auto store = LocalStore::open("KILL_TEST");
        // Each round gives all the keys the same new number and then flushes once, so a whole
        // flush leaves one number everywhere. The loop ends only by the kill or a failure.
        for (int generation = 1;; ++generation) {
            for (int k = 0; k < KEYS; ++k)
                store->setObject("k" + std::to_string(k),
                                 json{{"generation", generation}, {"pad", std::string(4000, 'p')}});
            if (!store->flush()) ::_exit(3);
            // Sent only after the flush succeeded, so a number read by the parent is already on
            // disk.
            if (::write(pipefd[1], &generation, sizeof generation) != sizeof generation) ::_exit(4);
        }
    }
    ::close(pipefd[1]);
    // The parent's copy of the write end is closed, so if the child dies early the read returns 0
    // and the assertion fails instead of blocking forever.
    int committed = 0;
    while (committed < 6) ASSERT_EQ(::read(pipefd[0], &committed, sizeof committed), (ssize_t)sizeof committed);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipefd[0]);
    // Shows that the child died by the signal and did not leave early with code 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = LocalStore::open("KILL_TEST");
    ASSERT_EQ(store->keys().size(), static_cast<std::size_t>(KEYS));
    int generation = (*store->getObject("k0"))["generation"];
    // The child keeps writing between the last read and the kill, so after 6 was reported the file
    // may hold 6, 7 or a later round, but not an earlier one.
    EXPECT_GE(generation, committed);
    // Two different numbers among the keys would mean that a flush was written in part.
    for (int k = 0; k < KEYS; ++k)
        EXPECT_EQ((*store->getObject("k" + std::to_string(k)))["generation"], generation) << "key " << k;
}

TEST_F(LocalStoreTest, KillDuringAddsLeavesTheListWholeUpToTheLastAdd) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        auto queue = LocalStore::open("LEADERBOARD_QUEUE_DATA");
        // Counting starts at 0 on a new list, so each entry's number equals its position.
        for (int n = 0;; ++n) {
            if (!queue->addObject("LEADERBOARD_QUEUE_KEY", json{{"n", n}, {"pad", std::string(300, 'p')}},
                                  LocalStore::ADD))
                ::_exit(3);
            // No flush comes before this: a successful add must itself have reached the disk when
            // its number is reported.
            if (::write(pipefd[1], &n, sizeof n) != sizeof n) ::_exit(4);
        }
    }
    ::close(pipefd[1]);
    int added = 0;
    while (added < 200) ASSERT_EQ(::read(pipefd[0], &added, sizeof added), (ssize_t)sizeof added);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipefd[0]);

    auto list = LocalStore::open("LEADERBOARD_QUEUE_DATA")->getObjectClone("LEADERBOARD_QUEUE_KEY");
    ASSERT_TRUE(list && list->is_array());
    // Once 200 is reported, entries 0 to 200 exist, which makes 201, so the size must be greater
    // than the number and not just equal.
    ASSERT_GT(list->size(), static_cast<std::size_t>(added));
    // An entry lost, doubled or out of order would break the match between number and position.
    for (std::size_t i = 0; i < list->size(); ++i) ASSERT_EQ((*list)[i]["n"], static_cast<int>(i)) << "entry " << i;
}

}  // namespace
