#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/gfx/Matrix.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureSource.h"

using namespace engine;

namespace {

// Pictures read from files are measured at load, decoded when first drawn, let go once the
// renderer holds its copy and decoded again after the renderer dropped an unused copy.
class TextureSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Trace::resetOnce();
        // Several test runs may share the machine: the folder is this process's and this test's.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("texture-source-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        previousClock = core::Clock::install(clock);
    }
    void TearDown() override {
        core::Clock::install(previousClock);
        std::filesystem::remove_all(folder);
    }
    // A w x h PNG of one colour (0xAARRGGBB).
    std::filesystem::path png(const std::string& name, int w, int h, std::uint32_t argb) {
        auto source = gfx::TextureSource::solid(w, h, argb);
        auto path = folder / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(source->surface(), path.string().c_str()), 0);
        return path;
    }
    std::filesystem::path folder;
    std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
    std::shared_ptr<core::Clock> previousClock;
};

void drawOnce(gfx::SdlRenderer& renderer, const std::shared_ptr<gfx::Texture>& texture) {
    renderer.beginFrame(0x000000);
    if (texture) renderer.drawQuad(texture.get(), {0, 0, 4, 4}, gfx::Matrix{}, 0xFFFFFF, 1);
    renderer.endFrame();
}

}  // namespace

TEST_F(TextureSourceTest, APngIsMeasuredAtLoadAndDecodedOnlyWhenDrawn) {
    auto source = gfx::TextureSource::fromPng(png("red", 4, 3, 0xFFFF0000));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->width(), 4);
    EXPECT_EQ(source->height(), 3);
    EXPECT_FALSE(source->holdsPixels()) << "nothing decoded before it is drawn";

    auto renderer = gfx::SdlRenderer::offscreen(4, 4);
    auto texture = std::make_shared<gfx::Texture>(source);
    drawOnce(*renderer, texture);
    EXPECT_EQ(renderer->pixel(1, 1), 0xFFFF0000u);
    EXPECT_FALSE(source->holdsPixels()) << "the renderer's copy is the only one";

    // Not drawn for a while: the renderer drops its copy, and a later draw decodes anew.
    drawOnce(*renderer, nullptr);
    clock->advance(10000);
    drawOnce(*renderer, nullptr);
    drawOnce(*renderer, texture);
    EXPECT_EQ(renderer->pixel(1, 1), 0xFFFF0000u);
}

TEST_F(TextureSourceTest, PicturesMadeInMemoryKeepTheirPixels) {
    auto source = gfx::TextureSource::solid(2, 2, 0xFF00FF00);
    auto renderer = gfx::SdlRenderer::offscreen(4, 4);
    drawOnce(*renderer, std::make_shared<gfx::Texture>(source));
    EXPECT_TRUE(source->holdsPixels()) << "nothing could decode them again";
    source->releasePixels();
    EXPECT_TRUE(source->holdsPixels());
}

TEST_F(TextureSourceTest, BadFilesAreRefusedAtLoadOrDrawnAsNothing) {
    core::TraceCapture trace;
    EXPECT_FALSE(gfx::TextureSource::fromPng(folder / "missing.png"));
    std::ofstream(folder / "text.png") << "not a picture at all, but long enough to hold a header";
    EXPECT_FALSE(gfx::TextureSource::fromPng(folder / "text.png"));
    EXPECT_TRUE(trace.contains("not a PNG"));

    // A whole header and broken data: found when drawn, then drawn transparent at its size.
    auto good = png("cut", 8, 8, 0xFF0000FF);
    std::string bytes((std::istreambuf_iterator<char>(std::ifstream(good, std::ios::binary).rdbuf())), {});
    std::ofstream(good, std::ios::binary | std::ios::trunc) << bytes.substr(0, 40);
    auto cut = gfx::TextureSource::fromPng(good);
    ASSERT_TRUE(cut);
    auto renderer = gfx::SdlRenderer::offscreen(4, 4);
    drawOnce(*renderer, std::make_shared<gfx::Texture>(cut));
    EXPECT_EQ(renderer->pixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_TRUE(trace.contains("cannot decode picture"));
    EXPECT_EQ(cut->width(), 8);
}

TEST_F(TextureSourceTest, OpaquePicturesAreToldFromTranslucentOnes) {
    EXPECT_TRUE(gfx::TextureSource::solid(3, 3, 0xFF336699)->opaque());
    EXPECT_FALSE(gfx::TextureSource::solid(3, 3, 0x80336699)->opaque());
    auto translucent = gfx::TextureSource::fromPng(png("glass", 3, 3, 0x40FFFFFF));
    ASSERT_TRUE(translucent);
    translucent->surface();
    EXPECT_FALSE(translucent->opaque());
    // Drawn at full alpha an opaque picture covers what is below; at half alpha it blends.
    auto renderer = gfx::SdlRenderer::offscreen(4, 4);
    auto blue = std::make_shared<gfx::Texture>(gfx::TextureSource::solid(4, 4, 0xFF0000FF));
    renderer->beginFrame(0xFF0000);
    renderer->drawQuad(blue.get(), {0, 0, 4, 4}, gfx::Matrix{}, 0xFFFFFF, 0.5);
    renderer->endFrame();
    std::uint32_t half = renderer->pixel(1, 1);
    EXPECT_GT((half >> 16) & 0xFF, 0x60u);
    EXPECT_GT(half & 0xFF, 0x60u);
    drawOnce(*renderer, blue);
    EXPECT_EQ(renderer->pixel(1, 1), 0xFF0000FFu);
}
