/*
 * Runs the side game without a window for its screen tests, on a data folder of each test's own. A
 * test calls open() first, because tapping and snapshots go through the runner made there. Events
 * named to hear() gather in one list, which heardText() turns into a string to compare.
 */
#include "PopupFixture.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Visit.h"
#include "support/OutputDirs.h"

namespace fungametest {

namespace fs = std::filesystem;
using zumora::fungame::Assets;
using zumora::fungame::Constants;
using zumora::fungame::Visit;

void SideGameScreen::SetUp() {
    // The process id and test name keep tests running side by side out of each other's records.
    data = fs::temp_directory_path() / ("zumora-fgpopup-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data);
    engine::core::AppFolders::setData(data);
}

void SideGameScreen::TearDown() {
    // Assets go while the runner still exists, and the stores close before their folder is
    // deleted.
    Assets::disposeAll();
    runner.reset();
    engine::store::LocalStore::closeAll();
    fs::remove_all(data);
}

// A negative coin count leaves that player out: open(30, -1) passes one player and a null, while 0
// is a player without coins. Opening again within a test keeps the data folder.
void SideGameScreen::open(double coins1, double coins2, int width, int height) {
    runner.reset();  // one runner at a time: each installs its clock and frame loop
    runner = std::make_unique<engine::app::HeadlessRunner>(width, height);
    runner->stage()->setStageSize(1024, 768);
    Constants::displayRef = runner->stage();
    Constants::SCREEN_WIDTH = width;
    Constants::SCREEN_HEIGHT = height;
    Constants::ROOT_PATH = (fs::path(ZUMORA_RUNTIME_DIR) / "modules").string() + "/";
    Visit::begin();
    nlohmann::json one = {{"playername", "Ana"}, {"playerid", "sid1"}, {"coins", coins1}};
    nlohmann::json two = {{"playername", "Benjamin"}, {"playerid", "sid2"}, {"coins", coins2}};
    ASSERT_TRUE(Visit::setPlayerConfig(coins1 < 0 ? nullptr : &one, coins2 < 0 ? nullptr : &two));
    bool loaded = false;
    // Loading gets at most 10 frames; a callback reporting false leaves the flag down, so the
    // assert fails.
    Assets::init({scope, [&loaded](bool complete) { loaded = complete; }});
    for (int i = 0; i < 10 && !loaded; ++i) runner->frame();
    ASSERT_TRUE(loaded) << "the side game's assets are not in the build tree";
}

// Taps the middle of the bounds (x 100, width 40 gives 120), then runs ms on so the effects can
// play out.
void SideGameScreen::tapOn(const std::shared_ptr<engine::display::DisplayObject>& object, double ms) {
    ASSERT_TRUE(object);
    auto box = object->getBounds(runner->stage().get());
    runner->tap(box.x + box.width / 2, box.y + box.height / 2);
    runner->advance(ms);
}

void SideGameScreen::hear(engine::display::EventDispatcher& from, const std::vector<std::string>& types) {
    for (const auto& type : types)
        from.addEventListener(type, scope, [this](engine::display::Event& e) { heard.push_back(e.type()); });
}

// Types stand in the order heard, parted by single spaces; none heard gives an empty string.
std::string SideGameScreen::heardText() const {
    std::string text;
    for (const auto& e : heard) text += (text.empty() ? "" : " ") + e;
    return text;
}

void SideGameScreen::snapshot(const std::string& name) {
    fs::path dir = testsupport::snapshotsDir("fungame");
    fs::create_directories(dir);
    // A failed picture marks the test failed but lets it go on.
    EXPECT_TRUE(runner->snapshot(dir / (name + ".png")));
}

}  // namespace fungametest
