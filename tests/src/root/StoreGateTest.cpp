// A store that cannot be opened at start is said, never shown as two empty slots: a new player
// made in an "empty" slot played into the previous child's progress file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppFolders.h"
#include "frame/ApplicationFacade.h"
#include "engine/store/LocalStore.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "root/FWGame.h"
#include "root/FWHandler.h"
#include "screens/home/SplashScreenMediator.h"
#include "support/FaultyDisk.h"
#include "support/HomeFixture.h"
#include "support/LookChecks.h"
#include "support/StoreLockHolder.h"
#include "support/ScreenClasses.h"
#include "view/components/StoreTroubleView.h"

namespace fs = std::filesystem;
using nlohmann::json;
using zumora::StoreTroubleView;

namespace {

class StoreGateRun : public hometest::HomeRun {
protected:
    // Ada, in grade 2, from an earlier healthy run: her record and her progress file.
    void earlierRun() {
        fs::create_directories(data);
        engine::store::LocalStore::open("student_info_data")
            ->addObject("User1", json{{"name", "Ada"}, {"grade", 2}, {"SID", "ada-1"}, {"globalCoins", 40}});
        engine::store::LocalStore::closeAll();
        fs::create_directories(progressFile().parent_path());
        std::ofstream(progressFile()) << "<progress><FW><domains/></FW></progress>";
    }
    fs::path progressFile() const { return data / "User1" / "Grade - 2" / "progress.xml"; }
    fs::path databaseFile() const { return data / "localstores.sqlite"; }
    // The start-up up to where the first screen would stand.
    void startHeld(int width = 1024, int height = 768) {
        runner = std::make_unique<engine::app::HeadlessRunner>(width, height);
        game = zumora::FWHandler::startStandalone(runner->runtime());
        settle(2000);
    }
    std::shared_ptr<StoreTroubleView> trouble() const {
        return game && game->game() ? game->game()->storeTrouble() : nullptr;
    }
};

}  // namespace

// What keeps the stores from opening at start, how the test makes it and how it is mended.
struct Blocked {
    const char* name;
    const char* what;
    const char* why;
    bool onDatabase;  // else on player 1's progress file
};
const Blocked BLOCKED[] = {
    {"LockHeldByAnotherProgram", "The players' records", "another program", true},
    {"LinkedWal", "The players' records", "a link", true},
    {"PipeInPlaceOfTheProgressFile", "Player 1's progress", "not a plain file", false},
    {"DiskFull", "The players' records", "the disk is full", true},
};

class StoreGateStart : public StoreGateRun, public ::testing::WithParamInterface<Blocked> {
protected:
    void block() {
        const std::string name = GetParam().name;
        if (name == "LockHeldByAnotherProgram") {
            holder = std::make_unique<storetest::StoreLockHolder>(databaseFile(), true);
            ASSERT_TRUE(holder->held());
        } else if (name == "LinkedWal") {
            fs::create_symlink("/dev/null", data / "localstores.sqlite-wal");
        } else if (name == "DiskFull") {
            disk = std::make_unique<storetest::FaultyDisk>(storetest::FaultyDisk::Fault::Full);
        } else {
            fs::rename(progressFile(), data / "kept.xml");
            ASSERT_EQ(::mkfifo(progressFile().c_str(), 0644), 0);
        }
    }
    void mend() {
        const std::string name = GetParam().name;
        if (name == "LockHeldByAnotherProgram") {
            holder.reset();
        } else if (name == "LinkedWal") {
            fs::remove(data / "localstores.sqlite-wal");
        } else if (name == "DiskFull") {
            disk.reset();
        } else {
            fs::remove(progressFile());
            fs::rename(data / "kept.xml", progressFile());
        }
    }
    std::unique_ptr<storetest::StoreLockHolder> holder;
    std::unique_ptr<storetest::FaultyDisk> disk;
};

TEST_P(StoreGateStart, IsSaidAndNothingIsMadeUntilTryAgainFindsItOpen) {
    const Blocked& c = GetParam();
    earlierRun();
    block();
    startHeld();
    ASSERT_TRUE(trouble());
    EXPECT_FALSE(registered(zumora::SplashScreenMediator::NAME));
    EXPECT_NE(trouble()->whatText().find(c.what), std::string::npos) << trouble()->whatText();
    EXPECT_NE(trouble()->whatText().find(c.why), std::string::npos) << trouble()->whatText();
    EXPECT_EQ(trouble()->whereText(), (c.onDatabase ? databaseFile() : progressFile()).string());
    EXPECT_NE(trouble()->adviceText().find("try again"), std::string::npos);
    // Nothing of the start-up's own was made in the stores meanwhile.
    EXPECT_TRUE(zumora::FWHandler::storesWaiting);
    // Still there: Try again says the same.
    tapOn(trouble()->tryAgainBtn, 100);
    ASSERT_TRUE(trouble());
    EXPECT_FALSE(registered(zumora::SplashScreenMediator::NAME));
    mend();
    tapOn(trouble()->tryAgainBtn, 1000);
    EXPECT_FALSE(trouble());
    ASSERT_TRUE(registered(zumora::SplashScreenMediator::NAME));
    // The home screen shows the child whose records were out of reach, and the start-up's own
    // records were made only now.
    EXPECT_EQ(zumora::AppConstants::user1, "Ada");
    ASSERT_TRUE(player(1));
    EXPECT_EQ((*player(1))["globalCoins"], 40);
    EXPECT_TRUE(appRecord().contains("deviceID"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreGateStart, ::testing::ValuesIn(BLOCKED),
                         [](const ::testing::TestParamInfo<Blocked>& info) { return std::string(info.param.name); });

// A progress file unreadable while the game runs showed the map with starting progress and kept
// none of the play; the grown-up is told instead, and Try again opens the map once it reads.
TEST_F(StoreGateRun, AProgressFileThatCannotBeReadWhenPlayStartsIsSaidInsteadOfStartingProgress) {
    earlierRun();
    start();
    auto home = facade->retrieveMediator<zumora::SplashScreenMediator>(zumora::SplashScreenMediator::NAME);
    ASSERT_TRUE(home);
    fs::rename(progressFile(), data / "kept.xml");
    fs::create_symlink(data / "kept.xml", progressFile());
    tapOn(home->view()->slots[0].playArea, 1000);
    ASSERT_TRUE(home->progressTrouble());
    EXPECT_FALSE(registered(DOMAIN_MAP));
    EXPECT_NE(home->progressTrouble()->whatText().find("Player 1's progress"), std::string::npos);
    EXPECT_NE(home->progressTrouble()->whatText().find("link"), std::string::npos);
    fs::remove(progressFile());
    fs::rename(data / "kept.xml", progressFile());
    tapOn(home->progressTrouble()->tryAgainBtn, 1000);
    EXPECT_TRUE(registered(DOMAIN_MAP));
}

using Screen = testsupport::AspectClass;

// The trouble panel in each aspect class, drawn into snapshots/home/ of the build tree for a
// developer to look at: the panel stands inside the screen, and its lines and button inside it,
// clear of each other and, as drawn, whole.
class StoreTroubleLook : public StoreGateRun, public ::testing::WithParamInterface<Screen> {};

TEST_P(StoreTroubleLook, ThePanelAndItsLinesStandInsideTheScreenAndApart) {
    earlierRun();
    fs::create_symlink("/dev/null", data / "localstores.sqlite-wal");
    startHeld(GetParam().width, GetParam().height);
    ASSERT_TRUE(trouble());
    snapshot(std::string("store-trouble-") + GetParam().label);
    auto stage = runner->stage().get();
    auto panel = trouble()->panel->getBounds(stage);
    EXPECT_GE(panel.x, -1);
    EXPECT_GE(panel.y, -1);
    EXPECT_LE(panel.x + panel.width, zumora::AppConstants::DEVICE_WIDTH + 1);
    EXPECT_LE(panel.y + panel.height, zumora::AppConstants::DEVICE_HEIGHT + 1);
    std::vector<std::shared_ptr<engine::display::DisplayObject>> parts = {
        trouble()->title, trouble()->what, trouble()->where, trouble()->advice, trouble()->tryAgainBtn};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto p = parts[i]->getBounds(stage);
        EXPECT_GT(p.width, 0) << i;
        EXPECT_GE(p.x, panel.x) << i;
        EXPECT_GE(p.y, panel.y) << i;
        EXPECT_LE(p.x + p.width, panel.x + panel.width) << i;
        EXPECT_LE(p.y + p.height, panel.y + panel.height) << i;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            auto q = parts[j]->getBounds(stage);
            EXPECT_TRUE(p.y + p.height <= q.y + 1 || q.y + q.height <= p.y + 1) << i << " and " << j << " overlap";
        }
    }
    // As drawn, every line and the button show whole: none runs off the screen or under another.
    const std::string where = std::string("store-trouble-") + GetParam().label + ": ";
    testsupport::expectEachShownWhole(*runner, {{where + "title", trouble()->title}, {where + "what", trouble()->what},
                                                {where + "where", trouble()->where}, {where + "advice", trouble()->advice},
                                                {where + "try again", trouble()->tryAgainBtn}});
}

INSTANTIATE_TEST_SUITE_P(FourClasses, StoreTroubleLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);
