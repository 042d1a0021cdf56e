/*
 * Checks the asset queue against a small set of real files written to a temporary install folder.
 * Files are queued first, loadQueue then starts the load, and step takes a few entries at a time,
 * reporting progress as a fraction until it returns false. Loaded assets are looked up by file
 * name without the extension. The tests call step by hand, except the last, where the frame loop
 * drives the queue.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/FrameLoop.h"
#include "engine/assets/AssetQueue.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureSource.h"

using engine::assets::AssetQueue;
namespace fs = std::filesystem;

namespace {

class AssetQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zumora-assets-" + std::to_string(::getpid()));
        // The folders must exist before the files are written, since an ofstream does not create
        // them.
        fs::create_directories(root / "FW/AssetsZU/4X3");
        engine::core::AppFolders::setInstall(root);
        png("gameBG.png", 0xff336699);
        png("SplashScreenAssets.png", 0xffffffff);
        text("SplashScreenAssets.xml",
             R"(<TextureAtlas imagePath="SplashScreenAssets.png"><SubTexture name="singleBubble0000" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
        png("casual.png", 0xffffffff);
        text("casual.fnt",
             "info face=\"casual\" size=32 bold=0\ncommon lineHeight=36 base=30 scaleW=16 scaleH=16 pages=1\n"
             "page id=0 file=\"casual.png\"\nchars count=1\n"
             "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n");
        text("level1.xml", "<level/>");
    }
    void TearDown() override { fs::remove_all(root); }
    // The path is relative to the install folder: the queue is given it as it is, while the
    // helpers that write files put root in front.
    fs::path at(const std::string& file) const { return fs::path("FW/AssetsZU/4X3") / file; }
    void png(const std::string& file, std::uint32_t argb) {
        auto source = engine::gfx::TextureSource::solid(16, 16, argb);
        // A failed ASSERT here leaves only this helper, not the test that is being set up.
        ASSERT_EQ(IMG_SavePNG(source->surface(), (root / at(file)).c_str()), 0);
    }
    void text(const std::string& file, const std::string& content) { std::ofstream(root / at(file)) << content; }
    void queueCatalogue(AssetQueue& q) {
        q.enqueuePicture(at("gameBG.png"));
        q.enqueuePicture(at("redTint.png"));  // not shipped: skipped
        q.enqueueAtlas(at("SplashScreenAssets.png"), at("SplashScreenAssets.xml"));
        q.enqueueFont(at("casual.png"), at("casual.fnt"));
        q.enqueueText(at("level1.xml"));
    }

    fs::path root;
};

TEST_F(AssetQueueTest, LoadsOverFramesReportsProgressAndCompletesOnceDespiteAMissingFile) {
    engine::core::TraceCapture trace;
    AssetQueue q(2);
    queueCatalogue(q);
    std::vector<double> reports;
    q.loadQueue([&](double r) { reports.push_back(r); });
    int frames = 0;
    while (q.step()) ++frames;
    q.step();  // nothing more after completion
    // Five entries at two per step take three steps: the reports are 2/5, 4/5 and 5/5. The third
    // step returns false, so the loop counts only two. The missing picture is counted as progress
    // like the others.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(reports, (std::vector<double>{0.4, 0.8, 1.0}));
    EXPECT_FALSE(q.isLoading());

    EXPECT_NE(q.getTexture("gameBG"), nullptr);
    EXPECT_EQ(q.getTexture("gameBG")->width(), 16);
    EXPECT_EQ(q.getTexture("redTint"), nullptr);
    EXPECT_TRUE(trace.contains("redTint.png"));
    ASSERT_NE(q.getTextureAtlas("SplashScreenAssets"), nullptr);
    EXPECT_NE(q.getTextureAtlas("SplashScreenAssets")->getTexture("singleBubble0000"), nullptr);
    // The queue's font is the very one registered under that name, which is why purge has to take
    // it out of the registry as well.
    EXPECT_EQ(q.getFont("casual"), engine::gfx::BitmapFont::get("casual"));
    EXPECT_EQ(q.getText("level1"), "<level/>");
}

TEST_F(AssetQueueTest, PurgeFreesEverythingAndUnregistersItsFonts) {
    AssetQueue q;
    queueCatalogue(q);
    q.loadQueue(nullptr);
    while (q.step()) {
    }
    ASSERT_NE(engine::gfx::BitmapFont::get("casual"), nullptr);
    q.purge();
    EXPECT_EQ(q.getTexture("gameBG"), nullptr);
    EXPECT_EQ(q.getTextureAtlas("SplashScreenAssets"), nullptr);
    EXPECT_EQ(engine::gfx::BitmapFont::get("casual"), nullptr);
}

TEST_F(AssetQueueTest, EmptyQueueStillCompletesExactlyOnce) {
    AssetQueue q;
    int complete = 0;
    // Adds one only for a report of exactly 1, so the sum counts completions and leaves out other
    // progress.
    q.loadQueue([&](double r) { complete += r == 1.0; });
    while (q.step()) {
    }
    q.step();
    EXPECT_EQ(complete, 1);
    // A second load on the same queue completes again.
    q.enqueueText(at("level1.xml"));
    q.loadQueue([&](double r) { complete += r == 1.0; });
    while (q.step()) {
    }
    EXPECT_EQ(complete, 2);
}

TEST_F(AssetQueueTest, TheFrameLoopMovesTheLoadingOn) {
    auto loop = std::make_shared<engine::loop::FrameLoop>();
    // The loop is shared by the whole process, so the one it replaces is kept and put back at the
    // end for later tests.
    auto previous = engine::loop::FrameLoop::install(loop);
    {
        AssetQueue q(1);
        queueCatalogue(q);
        bool done = false;
        q.loadQueue([&](double r) { done = r == 1.0; });
        // At one entry per frame, four frames load four of the five entries, and only the fifth
        // frame reports 1.
        for (int frame = 0; frame < 4; ++frame) loop->runFrame(16);
        EXPECT_FALSE(done);
        loop->runFrame(16);
        EXPECT_TRUE(done);
        // A queue that goes away mid-load leaves nothing behind on the loop.
        q.enqueueText(at("level1.xml"));
        q.enqueueText(at("level1.xml"));
        // No frame runs between this call and the end of the block, so the queue is destroyed with
        // both entries still waiting. The frame after the block must not reach into it.
        q.loadQueue(nullptr);
    }
    loop->runFrame(16);
    engine::loop::FrameLoop::install(previous);
}

}  // namespace
