#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/AppFolders.h"
#include "engine/core/FileEvents.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/store/LocalStore.h"
#include "engine/store/StoreCommit.h"
#include "engine/store/StoreDatabase.h"
#include "support/KillPoints.h"

using engine::core::AppFolders;
using engine::core::TraceCapture;
using engine::store::LocalStore;
using engine::store::StoreCommit;
using engine::store::StoreDatabase;
using nlohmann::json;
using zumora::testing::FileEventTap;
using zumora::testing::FileFault;
namespace fs = std::filesystem;

namespace {

class StoreCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::core::RunState::reset();
        dir = fs::temp_directory_path() / ("zumora-commit-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppFolders::setData(dir);
    }
    void TearDown() override {
        engine::core::RunState::reset();
        fs::remove_all(dir);
    }
    std::string fileText(const char* name) { return engine::core::readFile(dir / name).value_or("(none)"); }
    // The player record as a restarted game reads it.
    json playerOnDisk() {
        LocalStore::closeAll();
        auto value = LocalStore::open("student_info_data")->getObjectClone("User1");
        LocalStore::closeAll();
        return value.value_or(json());
    }
    std::size_t intentsOnDisk() {
        LocalStore::closeAll();
        StoreDatabase database(dir / "localstores.sqlite");
        std::vector<std::pair<long long, std::string>> intents;
        EXPECT_TRUE(database.intents(intents));
        return intents.size();
    }
    // One save: the wallet in the store and the progress file that goes with it.
    void pay(int coins) {
        StoreCommit save("test payment");
        LocalStore::open("student_info_data")->addObject("User1", json{{"globalCoins", coins}});
        StoreCommit::saveFile(dir / "User1/progress.xml", "<progress coins=\"" + std::to_string(coins) + "\"/>");
        save.commit();
    }

    fs::path dir;
};

// Inside a commit nothing reaches the disk; the outermost commit writes it all, and a read
// within the save already sees the save's own file.
TEST_F(StoreCommitTest, NestedSavesLandTogetherAtTheOutermostCommit) {
    {
        StoreCommit outer("outer");
        {
            StoreCommit inner("inner");
            LocalStore::open("student_info_data")->addObject("User1", json{{"globalCoins", 5}});
            EXPECT_TRUE(StoreCommit::saveFile(dir / "User1/progress.xml", "<a/>"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(StoreCommit::isOpen());
        EXPECT_EQ(fileText("User1/progress.xml"), "(none)");
        EXPECT_EQ(StoreCommit::readFile(dir / "User1/progress.xml", 1024).text, "<a/>");
        EXPECT_TRUE(StoreCommit::exists(dir / "User1/progress.xml"));
        {
            StoreDatabase other(dir / "localstores.sqlite");
            std::vector<StoreDatabase::Row> rows;
            ASSERT_TRUE(other.load("student_info_data", rows));
            EXPECT_TRUE(rows.empty());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_FALSE(StoreCommit::isOpen());
    EXPECT_EQ(fileText("User1/progress.xml"), "<a/>");
    EXPECT_EQ(playerOnDisk()["globalCoins"], 5);
    EXPECT_EQ(intentsOnDisk(), 0u);
}

// Killed after the records' transaction, before the file is in place: the next opening of the
// stores replaces the file from the intent, once (a second finish changes nothing).
TEST_F(StoreCommitTest, AKilledSavesFileIsReplacedWhenTheStoresOpenAgain) {
    pay(1);
    LocalStore::closeAll();
    int status = zumora::testing::runForked([this] {
        // The second payment's transaction lands; the kill comes at its file's rename.
        engine::core::FileEvents::listen([](engine::core::FileEvents::Kind kind, const fs::path& file) {
            if (kind == engine::core::FileEvents::Kind::Rename && file.filename() == "progress.xml") ::_exit(FileEventTap::KILLED);
            return 0;
        });
        pay(2);
    });
    ASSERT_EQ(status, FileEventTap::KILLED);
    EXPECT_EQ(fileText("User1/progress.xml"), "<progress coins=\"1\"/>");
    EXPECT_EQ(intentsOnDisk(), 1u);

    TraceCapture trace;
    EXPECT_EQ(playerOnDisk()["globalCoins"], 2);
    EXPECT_EQ(fileText("User1/progress.xml"), "<progress coins=\"2\"/>");
    EXPECT_TRUE(trace.contains("interrupted saves")) << trace.text();
    EXPECT_EQ(intentsOnDisk(), 0u);
    EXPECT_TRUE(StoreCommit::finishInterrupted());
    EXPECT_EQ(fileText("User1/progress.xml"), "<progress coins=\"2\"/>");
}

// A full disk at the records' transaction keeps the whole save in memory, files included; the
// next write of any store, once there is room, takes all of it as one.
TEST_F(StoreCommitTest, ASaveThatCouldNotWriteGoesWholeWithTheNextWrite) {
    pay(1);
    {
        FileEventTap tap(dir, 1, FileFault::FullFromThen);
        StoreCommit save("full");
        LocalStore::open("student_info_data")->addObject("User1", json{{"globalCoins", 2}});
        StoreCommit::saveFile(dir / "User1/progress.xml", "<b/>");
        EXPECT_FALSE(save.commit());
        EXPECT_FALSE(LocalStore::open("APP_DATA")->addObject("APP_DATA_KEY", json{{"deviceID", "d"}}));
    }
    EXPECT_EQ(fileText("User1/progress.xml"), "<progress coins=\"1\"/>");
    {
        StoreDatabase other(dir / "localstores.sqlite");
        std::vector<StoreDatabase::Row> rows;
        ASSERT_TRUE(other.load("student_info_data", rows));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(json::parse(rows[0].second)["globalCoins"], 1);
    }
    // Room again: an unrelated write carries the held save.
    EXPECT_TRUE(LocalStore::open("APP_DATA")->addObject("APP_DATA_KEY", json{{"deviceID", "e"}}));
    EXPECT_EQ(fileText("User1/progress.xml"), "<b/>");
    EXPECT_EQ(playerOnDisk()["globalCoins"], 2);
}

// An intent is outside input when the stores open: one naming a file outside app storage, or
// one that is not readable, is dropped with a trace and writes nothing.
TEST_F(StoreCommitTest, AnIntentNamingAFileOutsideAppStorageWritesNothing) {
    const fs::path outside = dir.parent_path() / ("zumora-commit-outside-" + std::to_string(::getpid()));
    fs::remove(outside);
    {
        StoreDatabase database(dir / "localstores.sqlite");
        for (const std::string& body :
             {json{{"files", {{{"path", "../" + outside.filename().string()}, {"text", "x"}}}}}.dump(),
              json{{"files", {{{"path", outside.string()}, {"text", "x"}}}}}.dump(), std::string("not json"),
              json{{"files", {{{"path", "User2/progress.xml"}, {"text", "<c/>"}}}}}.dump()}) {
            long long id = 0;
            ASSERT_TRUE(database.writeAll({}, &body, &id));
        }
    }
    TraceCapture trace;
    EXPECT_TRUE(StoreCommit::finishInterrupted());
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(fileText("User2/progress.xml"), "<c/>");
    EXPECT_TRUE(trace.contains("outside app storage")) << trace.text();
    EXPECT_TRUE(trace.contains("unreadable unfinished save")) << trace.text();
    EXPECT_EQ(intentsOnDisk(), 0u);
}

// Files outside app storage are no part of a save: written at once, on their own.
TEST_F(StoreCommitTest, AFileOutsideAppStorageIsWrittenAtOnce) {
    const fs::path outside = dir.parent_path() / ("zumora-commit-other-" + std::to_string(::getpid()));
    StoreCommit save("outside");
    EXPECT_TRUE(StoreCommit::saveFile(outside, "o"));
    EXPECT_EQ(engine::core::readFile(outside), "o");
    save.commit();
    fs::remove(outside);
}

}  // namespace
