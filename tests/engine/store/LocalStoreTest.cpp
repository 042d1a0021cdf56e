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
        LocalStore::closeAll();
        dir = fs::temp_directory_path() /
              ("zumora-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppFolders::setData(dir);
    }
    void TearDown() override {
        LocalStore::closeAll();
        AppFolders::reset();
        fs::remove_all(dir);
    }
    fs::path dbFile() const { return dir / "localstores.sqlite"; }
    // What the disk holds for one key, read through a second connection.
    std::optional<json> onDisk(const std::string& store, const std::string& key) {
        StoreDatabase db(dbFile());
        std::vector<StoreDatabase::Row> rows;
        db.load(store, rows);
        for (auto& [k, text] : rows)
            if (k == key) return json::parse(text);
        return std::nullopt;
    }

    fs::path dir;
};

TEST_F(LocalStoreTest, LiveValueChangeReachesDiskWithTheNextWriteOfItsStore) {
    auto students = LocalStore::open("student_info_data");
    ASSERT_TRUE(students->addObject("User1", json{{"name", "Ada"}, {"globalCoins", 10}}));
    EXPECT_EQ(LocalStore::open("student_info_data"), students);

    auto record = students->getObject("User1");
    (*record)["globalCoins"] = 40;
    EXPECT_EQ((*students->getObject("User1"))["globalCoins"], 40);
    EXPECT_EQ((*onDisk("student_info_data", "User1"))["globalCoins"], 10);

    ASSERT_TRUE(students->addObject("User2", json{{"name", "Bo"}}));
    EXPECT_EQ((*onDisk("student_info_data", "User1"))["globalCoins"], 40);

    // A copy is detached; a removed value stays usable by whoever still holds it.
    auto copy = students->getObjectClone("User1");
    (*copy)["globalCoins"] = 99;
    EXPECT_EQ((*record)["globalCoins"], 40);
    students->removeObject("User1");
    EXPECT_EQ((*record)["name"], "Ada");
    EXPECT_EQ(students->getObject("User1"), nullptr);
    ASSERT_TRUE(students->flush());
    EXPECT_FALSE(onDisk("student_info_data", "User1"));
}

TEST_F(LocalStoreTest, AddAppendsToAListOrStartsOne) {
    struct Case {
        const char* label;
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
        reports->removeObject("User1Grade3");
        if (c.before) reports->setObject("User1Grade3", *c.before);
        ASSERT_TRUE(reports->addObject("User1Grade3", "new", LocalStore::ADD)) << c.label;
        EXPECT_EQ(*reports->getObject("User1Grade3"), c.expected) << c.label;
        EXPECT_EQ(*onDisk("REPORT_DATA", "User1Grade3"), c.expected) << c.label;
    }
    reports->addObject("User1Grade3", json{{"replaced", true}}, LocalStore::SET);
    EXPECT_EQ(*reports->getObject("User1Grade3"), (json{{"replaced", true}}));
}

TEST_F(LocalStoreTest, StoresComeBackAfterARestart) {
    json appRecord = {{"deviceID", "17000000000001234"}, {"pnTagObj", {{"User1", true}}}, {"n", 1.5}};
    LocalStore::open("APP_DATA")->addObject("APP_DATA_KEY", appRecord);
    LocalStore::open("LOG_DATA")->addObject("LOG_KEY", json::array());
    LocalStore::closeAll();

    auto app = LocalStore::open("APP_DATA");
    ASSERT_NE(app->getObject("APP_DATA_KEY"), nullptr);
    EXPECT_EQ(*app->getObject("APP_DATA_KEY"), appRecord);
    EXPECT_EQ(LocalStore::open("LOG_DATA")->keys(), (std::vector<std::string>{"LOG_KEY"}));
    EXPECT_TRUE(LocalStore::open("PLAYER_DATA")->keys().empty());
}

TEST_F(LocalStoreTest, ReleaseWritesPendingChangesAndReadsAgainOnOpen) {
    auto queue = LocalStore::open("Logger.RestService.queue.ZUMORA_GRADE3");
    queue->setObject("elements", json::array({{{"name", "abc"}, {"meta", nullptr}}}));
    LocalStore::release("Logger.RestService.queue.ZUMORA_GRADE3");
    auto again = LocalStore::open("Logger.RestService.queue.ZUMORA_GRADE3");
    EXPECT_NE(again, queue);
    EXPECT_EQ((*again->getObject("elements"))[0]["name"], "abc");
}

TEST_F(LocalStoreTest, QuotesAndSqlInNamesKeysAndValuesAreStoredAsText) {
    const std::string hostile = "Robert'); DROP TABLE records; --\"\\ ' OR 1=1";
    auto store = LocalStore::open(hostile);
    ASSERT_TRUE(store->addObject(hostile, json{{"name", hostile}, {hostile, "\"quoted\""}}));
    ASSERT_TRUE(LocalStore::open("student_info_data")->addObject("User1", json{{"name", "Ada"}}));
    LocalStore::closeAll();

    auto back = LocalStore::open(hostile);
    ASSERT_NE(back->getObject(hostile), nullptr);
    EXPECT_EQ((*back->getObject(hostile))["name"], hostile);
    EXPECT_EQ((*back->getObject(hostile))[hostile], "\"quoted\"");
    EXPECT_EQ((*LocalStore::open("student_info_data")->getObject("User1"))["name"], "Ada");
}

TEST_F(LocalStoreTest, CorruptDatabaseIsMovedAsideAndLoggedNeverEmptiedInPlace) {
    const std::string garbage(8192, '\x5a');
    ASSERT_TRUE(engine::core::writeFileAtomic(dbFile(), garbage));
    TraceCapture trace;
    auto store = LocalStore::open("student_info_data");
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(trace.contains("moved aside"));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::core::readFile(aside[0]), garbage);

    EXPECT_TRUE(store->addObject("User1", json{{"name", "Ada"}}));
    LocalStore::closeAll();
    EXPECT_EQ((*LocalStore::open("student_info_data")->getObject("User1"))["name"], "Ada");
}

TEST_F(LocalStoreTest, FailedWriteIsLoggedAndKeepsTheRecordInMemory) {
    // App storage that is a plain file: no database can be made under it.
    fs::path blocked = dir / "blocked";
    std::ofstream(blocked) << "not a folder";
    AppFolders::setData(blocked);
    TraceCapture trace;
    auto store = LocalStore::open("student_info_data");
    EXPECT_FALSE(store->addObject("User1", json{{"name", "Ada"}}));
    EXPECT_EQ((*store->getObject("User1"))["name"], "Ada");
    EXPECT_TRUE(trace.contains("store"));
    EXPECT_FALSE(trace.contains("Ada"));
}

TEST_F(LocalStoreTest, KillDuringWritesLosesAtMostTheWriteInFlight) {
    constexpr int KEYS = 40;
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        auto store = LocalStore::open("KILL_TEST");
        for (int generation = 1;; ++generation) {
            for (int k = 0; k < KEYS; ++k)
                store->setObject("k" + std::to_string(k),
                                 json{{"generation", generation}, {"pad", std::string(4000, 'p')}});
            if (!store->flush()) ::_exit(3);
            if (::write(pipefd[1], &generation, sizeof generation) != sizeof generation) ::_exit(4);
        }
    }
    ::close(pipefd[1]);
    int committed = 0;
    while (committed < 6) ASSERT_EQ(::read(pipefd[0], &committed, sizeof committed), (ssize_t)sizeof committed);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = LocalStore::open("KILL_TEST");
    ASSERT_EQ(store->keys().size(), static_cast<std::size_t>(KEYS));
    int generation = (*store->getObject("k0"))["generation"];
    EXPECT_GE(generation, committed);
    for (int k = 0; k < KEYS; ++k)
        EXPECT_EQ((*store->getObject("k" + std::to_string(k)))["generation"], generation) << "key " << k;
}

}  // namespace
