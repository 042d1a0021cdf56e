#include <gtest/gtest.h>

#include <SDL_image.h>

#include "engine/app/AppMain.h"
#include "engine/app/CommandLine.h"
#include "engine/core/AppFolders.h"
#include "engine/display/Quad.h"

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

    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--screen"}, {"--screen", "1024"}, {"--screen", "0x768"}, {"--screen", "10x-5"},
             {"--screen", "1024x768x2"}, {"--run-ms", "ten", "--headless"}, {"--run-ms", "-1", "--headless"},
             {"--snapshot", "a.png"}, {"--what"}}) {
        EXPECT_FALSE(CommandLine::parse(bad).error.empty()) << bad.front() << " " << (bad.size() > 1 ? bad[1] : "");
    }
}

TEST(AppMain, HeadlessRunWritesTheLastFrameAtTheScreenSize) {
    auto dir = std::filesystem::path(ZUMORA_RUNTIME_DIR).parent_path() / "test-fixtures" / "appmain";
    auto png = dir / "headless.png";
    std::filesystem::remove(png);
    double ranFor = -1;
    int code = engine::app::runApp(
        {"--headless", "--screen", "1136x640", "--run-ms", "500", "--snapshot", png.string(), "--data-dir",
         (dir / "data").string()},
        [&](engine::app::Runtime& rt) {
            rt.stage()->addChild(std::make_shared<engine::display::Quad>(100, 100, 0xFF0000));
            rt.frames().add(engine::app::FramePhase::Network, [&](double) { ranFor += 1; });
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ranFor + 1, 30);  // 500 ms of 60 Hz frames
    EXPECT_EQ(engine::core::AppFolders::data(), dir / "data");
    engine::core::AppFolders::reset();
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1136);
    EXPECT_EQ(shot->h, 640);
    SDL_FreeSurface(shot);
}

TEST(AppMain, HelpAndBadArgumentsExitWithoutRunning) {
    bool ran = false;
    auto startUp = [&](engine::app::Runtime&) { ran = true; };
    EXPECT_EQ(engine::app::runApp({"--help"}, startUp), 0);
    EXPECT_EQ(engine::app::runApp({"--nonsense"}, startUp), 2);
    EXPECT_FALSE(ran);
}
