/*
 * Tests the text scripts that drive the app with waits, taps, drags, typing, keys and snapshots.
 * Parsing is checked first, for the steps it yields and for the line number named when it refuses.
 * A parsed script is then played in two ways: run drives a headless runner to the end by itself,
 * while ScriptPlayer is fed the game time from a frame callback, and both must leave the same log
 * of touches. The rest goes through runApp, to check that a bad script stops the app before it
 * starts and that the command line flags reach the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/AppMain.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/loop/FrameLoop.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"

namespace {

using engine::app::Script;

TEST(Script, ReadsEveryKindOfStep) {
    std::string why;
    auto script = Script::parse("# a comment\n\nwait 250\ntap 512 384\ndrag 10 20 30 40\ndrag 1 2 3 4 5\n"
                                "type Ada Lovelace\nkey Return\nkey Backspace\nsnapshot out/a.png\r\n",
                                why);
    ASSERT_TRUE(script) << why;
    const auto& steps = script->steps();
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].numbers, (std::vector<double>{250}));
    EXPECT_EQ(steps[1].numbers, (std::vector<double>{512, 384}));
    // The fifth number of a drag is its count of moves, and is 10 when the line leaves it out.
    EXPECT_EQ(steps[2].numbers, (std::vector<double>{10, 20, 30, 40, 10}));
    EXPECT_EQ(steps[3].numbers.back(), 5);
    EXPECT_EQ(steps[4].text, "Ada Lovelace");
    EXPECT_EQ(steps[5].key, engine::display::TextInput::Key::Enter);
    EXPECT_EQ(steps[7].text, "out/a.png");
    EXPECT_EQ(steps[7].line, 10);
}

TEST(Script, ABadLineIsRefusedWithItsNumberBeforeAnythingRuns) {
    const std::pair<const char*, int> bad[] = {
        {"wait", 1},           {"wait ten", 1},        {"wait -5", 1},         {"wait 99999999999", 1},
        {"tap 1", 1},          {"tap 1 2 3", 1},       {"tap x 2", 1},         {"drag 1 2 3", 1},
        {"drag 1 2 3 4 0", 1}, {"drag 1 2 3 4 2.5", 1}, {"type", 1},          {"key Escape", 1},
        {"key", 1},            {"snapshot", 1},        {"jump 3", 1},          {"wait 1\n\ntap nan 4", 3},
    };
    for (const auto& [text, line] : bad) {
        std::string why;
        EXPECT_FALSE(Script::parse(text, why)) << text;
        EXPECT_NE(why.find("line " + std::to_string(line)), std::string::npos) << text << ": " << why;
    }
    bool ran = false;
    auto file = std::filesystem::temp_directory_path() / ("zumora-bad-script-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream closes at the end of this statement, so the text is on disk before runApp
    // reads it. The first line is valid, so a script that was checked only as it played would let
    // the app start.
    std::ofstream(file) << "wait 100\ntap here\n";
    EXPECT_EQ(engine::app::runApp({"--headless", "--script", file.string()}, [&](engine::app::Runtime&) { ran = true; }),
              2);
    EXPECT_FALSE(ran);
    std::filesystem::remove(file);
}

// A runner of one screen class whose stage is covered by one quad that logs each touch it
// gets as "phase@x,y ", its point brought back to the 1024 x 768 design space.
class ScriptOnScreen : public ::testing::TestWithParam<testsupport::AspectClass> {
protected:
    ScriptOnScreen() : runner(GetParam().width, GetParam().height) {
        auto quad = std::make_shared<engine::display::Quad>(runner.stage()->stageWidth(), runner.stage()->stageHeight());
        runner.stage()->addChild(quad);
        // The listener captures a plain pointer, as a shared one held by the quad's own listener
        // would keep the quad alive for good.
        auto* target = quad.get();
        quad->addEventListener(engine::display::TouchEvent::TOUCH, [this, target](engine::display::Event& e) {
            if (auto touch = static_cast<engine::display::TouchEvent&>(e).getTouch(target))
                log += std::string(touch->phase()) + "@" +
                       std::to_string(int(std::lround(touch->globalX() * 1024 / runner.stage()->stageWidth()))) + "," +
                       std::to_string(int(std::lround(touch->globalY() * 768 / runner.stage()->stageHeight()))) + " ";
        });
    }

    engine::app::HeadlessRunner runner;
    std::string log;
};

// What the two plays below send: a tap in the middle, then a drag of two steps along the foot.
constexpr const char* kTapThenDrag = "began@512,384 ended@512,384 began@100,700 moved@500,700 moved@900,700 ended@900,700 ";

// Points of the design space land where the stretched stage draws them, on any screen.
TEST_P(ScriptOnScreen, TapsAndDragsUseDesignPoints) {
    std::string why;
    // Two moves split the 800 units of the drag into 500 and 900, and the finger lifts where the
    // second one ended.
    auto script = Script::parse("tap 512 384\nwait 50\ndrag 100 700 900 700 2\n", why);
    ASSERT_TRUE(script) << why;
    ASSERT_TRUE(script->run(runner, why)) << why;
    EXPECT_EQ(log, kTapThenDrag);
}

// A window plays a script on its frames as they come: the same touches at the same design
// points, a wait holding what follows until its game time has passed, and a snapshot that
// cannot be written stopping the play.
TEST_P(ScriptOnScreen, APlayerPlaysOnTheFramesAsTheyComeWithWaitsOnTheGameClock) {
    std::string why;
    auto script = Script::parse("tap 512 384\nwait 500\ndrag 100 700 900 700 2\nsnapshot a.png\nsnapshot b.png\nwait 100\n", why);
    ASSERT_TRUE(script) << why;
    std::vector<std::string> shots;
    // Stands in for writing the picture. The name is recorded before the answer is given, so the
    // refused b.png is in the list too.
    engine::app::ScriptPlayer play(*script, runner.runtime(), [&](const std::filesystem::path& file) {
        shots.push_back(file.string());
        return file != "b.png";
    });
    auto& clock = runner.clock();
    double dragAt = -1;
    // The player does nothing between calls to frame, so this callback is what moves it on. The
    // log is searched after each call and the time kept just once, when the drag's first touch has
    // shown up.
    runner.runtime().frames().add(engine::loop::FramePhase::Input, [&](double) {
        play.frame(clock.nowMs());
        if (dragAt < 0 && log.find("began@100") != std::string::npos) dragAt = clock.nowMs();
    });
    const double start = clock.nowMs();
    // The limit of 120 frames ends the test with a failure, not a hang, if the play never
    // finishes.
    for (int i = 0; i < 120 && !play.done(); ++i) runner.frame();
    EXPECT_TRUE(play.done());
    EXPECT_EQ(log, kTapThenDrag);
    EXPECT_GE(dragAt - start, 500) << "the wait held the drag";
    // The margin of 100 ms leaves room for the frames that the tap and the touch delivery take
    // around the wait of 500.
    EXPECT_LT(dragAt - start, 600);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_NE(play.error().find("line 5"), std::string::npos) << play.error();
    EXPECT_FALSE(play.nextDueMs(clock.nowMs())) << "nothing more is due";
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, ScriptOnScreen, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

TEST(Script, SnapshotsAreWrittenAndAnUnwritableOneStopsThePlay) {
    engine::app::HeadlessRunner runner(960, 640);
    auto png = std::filesystem::temp_directory_path() / ("zumora-script-shot-" + std::to_string(::getpid()) + ".png");
    // A picture left from before would make the check that the file exists pass without anything
    // being written.
    std::filesystem::remove(png);
    std::string why;
    // /dev/null is not a folder, so no file can be created beneath it, whatever rights the user
    // has.
    auto script = Script::parse("snapshot " + png.string() + "\nsnapshot /dev/null/x.png\nwait 1000\n", why);
    ASSERT_TRUE(script) << why;
    EXPECT_FALSE(script->run(runner, why));
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_NE(why.find("line 2"), std::string::npos) << why;
    std::filesystem::remove(png);
}

TEST(Script, TheSeedFixesTheRandomSourceAndTheTraceFlagReachesTheGame) {
    // A data folder of the test's own: the runs must not open the user's.
    const std::string data = (testsupport::scratchDir() / ("script-seed-" + std::to_string(::getpid()))).string();
    // Runs the app once with the given arguments and returns the first random number and the trace
    // flag, both read in the start callback, so the seed has to be in place by then. If that
    // callback never ran, every call would return -1 and the comparison with seed 8 below would
    // fail.
    auto draw = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data});
        double first = -1;
        bool trace = false;
        engine::app::runApp(args, [&](engine::app::Runtime& runtime) {
            first = engine::core::RandomSource::current().next();
            trace = runtime.traceScreens();
        });
        return std::pair{first, trace};
    };
    auto a = draw({"--headless", "--run-ms", "1", "--seed", "7", "--trace-screens"});
    auto b = draw({"--headless", "--run-ms", "1", "--seed", "7"});
    // The same seed must give exactly the same number, and the trace flag that differs between the
    // two runs must not disturb it.
    EXPECT_EQ(a.first, b.first);
    EXPECT_TRUE(a.second);
    EXPECT_FALSE(b.second);
    EXPECT_NE(draw({"--headless", "--run-ms", "1", "--seed", "8"}).first, a.first);
    std::filesystem::remove_all(data);
}

}  // namespace
