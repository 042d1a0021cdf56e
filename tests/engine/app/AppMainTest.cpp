#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "engine/app/AppMain.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DesktopApp.h"
#include "engine/core/AppFolders.h"
#include "engine/display/Quad.h"
#include "support/OutputDirs.h"

using engine::app::CommandLine;

TEST(CommandLine, ReadsEveryOptionAndRefusesBadOnes) {
    auto c = CommandLine::parse({"--screen", "2048x1536", "--headless", "--run-ms", "250", "--snapshot", "a.png",
                                 "--data-dir", "/tmp/x"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.screenWidth, 2048);
    EXPECT_EQ(c.screenHeight, 1536);
    EXPECT_TRUE(c.headless);
    EXPECT_DOUBLE_EQ(c.runMs, 250);
    EXPECT_EQ(c.snapshot, std::filesystem::path("a.png"));
    EXPECT_EQ(c.dataDir, std::filesystem::path("/tmp/x"));

    auto defaults = CommandLine::parse({});
    EXPECT_EQ(defaults.screenWidth, 1024);
    EXPECT_EQ(defaults.screenHeight, 768);

    // Each list must be refused: values missing or malformed, a side of zero or below, an unknown
    // option, a snapshot without a headless run, a headless run without a length. The --run-ms
    // cases carry --headless so that the bad number is the only thing wrong with them.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--screen"}, {"--screen", "1024"}, {"--screen", "0x768"}, {"--screen", "10x-5"},
             {"--screen", "1024x768x2"}, {"--run-ms", "ten", "--headless"}, {"--run-ms", "-1", "--headless"},
             {"--snapshot", "a.png"}, {"--what"}, {"--headless"}, {"--headless", "--snapshot", "a.png"},
             {"--data-dir", ""}}) {
        // A list may hold a single word, so the message reads the second one only if it is there.
        EXPECT_FALSE(CommandLine::parse(bad).error.empty()) << bad.front() << " " << (bad.size() > 1 ? bad[1] : "");
    }
}

TEST(AppMain, HeadlessRunWritesTheLastFrameAtTheScreenSize) {
    auto dir = testsupport::scratchDir() / "appmain";
    auto png = dir / "headless.png";
    std::filesystem::remove(png);
    double ranFor = -1;
    int code = engine::app::runApp(
        {"--headless", "--screen", "1136x640", "--run-ms", "500", "--snapshot", png.string(), "--data-dir",
         (dir / "data").string()},
        [&](engine::app::Runtime& rt) {
            rt.stage()->addChild(std::make_shared<engine::display::Quad>(100, 100, 0xFF0000));
            rt.frames().add(engine::loop::FramePhase::Network, [&](double) { ranFor += 1; });
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ranFor + 1, 30);  // 500 ms of 60 Hz frames
    EXPECT_EQ(engine::core::AppFolders::data(), dir / "data");
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1136);
    EXPECT_EQ(shot->h, 640);
    // The picture is the frame as drawn: the red square in its corner, the clear colour beside it.
    auto colourAt = [shot](int x, int y) {
        Uint32 raw = 0;
        const auto* at = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel;
        std::memcpy(&raw, at, shot->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, shot->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    };
    EXPECT_EQ(colourAt(20, 20), 0xFF0000u);
    EXPECT_NE(colourAt(600, 400), 0xFF0000u);
    SDL_FreeSurface(shot);
}

TEST(AppMain, HelpAndBadArgumentsExitWithoutRunning) {
    bool ran = false;
    auto startUp = [&](engine::app::Runtime&) { ran = true; };
    // The exit code tells the two apart: 0 for help that was asked for, 2 for arguments that were
    // refused. Neither may reach the start-up function.
    EXPECT_EQ(engine::app::runApp({"--help"}, startUp), 0);
    EXPECT_EQ(engine::app::runApp({"--nonsense"}, startUp), 2);
    EXPECT_FALSE(ran);
}

TEST(CommandLine, SaysWhatAHeadlessRunAndTheDataFolderNeed) {
    // The message has to name what is lacking. An empty error fails this too, since find then
    // returns npos.
    EXPECT_NE(CommandLine::parse({"--headless"}).error.find("--run-ms"), std::string::npos);
    EXPECT_NE(CommandLine::parse({"--data-dir", ""}).error.find("folder"), std::string::npos);
    // Asking for help lifts the demand for --run-ms.
    EXPECT_TRUE(CommandLine::parse({"--headless", "--help"}).error.empty());
}

// An unusable data folder used to be reported and then passed over, the stores landing in the
// current folder.
TEST(AppMain, RegressionAnUnusableDataFolderIsRefusedBeforeAnythingRuns) {
    auto dir = testsupport::scratchDir() / "appmain-data";
    std::filesystem::create_directories(dir);
    const auto plainFile = dir / "a-file";
    { std::ofstream(plainFile) << "x"; }
    bool ran = false;
    auto startUp = [&](engine::app::Runtime&) { ran = true; };
    EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10", "--data-dir", plainFile.string()}, startUp), 2);
    EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10", "--data-dir", (plainFile / "below").string()}, startUp), 2);
    EXPECT_EQ(engine::app::runApp({"--headless", "--run-ms", "10", "--data-dir", ""}, startUp), 2);
    EXPECT_FALSE(ran);
    engine::core::AppFolders::reset();
}

TEST(AppMain, AWindowWithoutADisplayIsRefused) {
    // The tests run on SDL's dummy video driver: a window there would show nothing.
    auto dir = testsupport::scratchDir() / "appmain-window";
    bool ran = false;
    EXPECT_EQ(engine::app::runApp({"--data-dir", dir.string()}, [&](engine::app::Runtime&) { ran = true; }), 2);
    EXPECT_FALSE(ran);
    engine::core::AppFolders::reset();
}

TEST(DesktopWindow, KeepsTheScreensProportionsAndFitsTheDesktop) {
    struct Case {
        int screenW, screenH, desktopW, desktopH, wantW, wantH;
    };
    // The tighter side sets the scale. On 1280x800 it is the height: 2048 * 800 / 1536 = 1066.67,
    // cut to 1066. On 1000x1400 it is the width: 1536 * 1000 / 2048 = 750. A screen that fits
    // keeps its size and is not enlarged, as 1024x768 on 1920x1080 shows.
    for (const Case& c : std::vector<Case>{{1024, 768, 1920, 1080, 1024, 768},
                                           {2048, 1536, 1280, 800, 1066, 800},
                                           {2048, 1536, 1000, 1400, 1000, 750},
                                           {1136, 640, 1136, 640, 1136, 640}}) {
        const auto got = engine::app::DesktopApp::fitWindow(c.screenW, c.screenH, c.desktopW, c.desktopH);
        EXPECT_EQ(got.width, c.wantW) << c.screenW << "x" << c.screenH << " on " << c.desktopW << "x" << c.desktopH;
        EXPECT_EQ(got.height, c.wantH) << c.screenW << "x" << c.screenH << " on " << c.desktopW << "x" << c.desktopH;
    }
}
