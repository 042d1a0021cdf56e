// Drawing and hit-testing costs of the display tree on the off-screen software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Quad.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/FrameSignature.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/gfx/TextureAtlas.h"

using namespace engine;

namespace {

// A font of digits and signs, 24 units high, on its own page.
std::shared_ptr<gfx::BitmapFont> benchFont() {
    auto page = gfx::TextureSource::solid(512, 32, 0xFFFFFFFF, "benchfont");
    std::ostringstream fnt;
    fnt << "info face=\"bench\" size=24\ncommon lineHeight=28\n";
    std::string chars = "0123456789+-x=?";
    // Fifteen characters stand 20 units apart and are 18 wide, which leaves a gap of 2. The last
    // starts at 280 and ends at 298, inside the 512-wide page.
    for (std::size_t i = 0; i < chars.size(); ++i) {
        fnt << "char id=" << int(chars[i]) << " x=" << i * 20 << " y=0 width=18 height=24 xoffset=0 yoffset=2 "
            << "xadvance=19 page=0\n";
    }
    return gfx::BitmapFont::parse(fnt.str(), {{0, page}});
}

// A screen like a busy level: a full-screen background, 300 pictures from one atlas (20
// large bubbles, the rest coins, stars and icons; some turned, scaled or translucent) and 60
// auto-scaled texts, spread over the stage.
std::shared_ptr<display::Stage> busyScreen(double w, double h) {
    auto stage = std::make_shared<display::Stage>(w, h, 0x204060);
    auto atlas = std::make_shared<gfx::TextureAtlas>(gfx::TextureSource::solid(512, 512, 0xFFFF8040, "bench"), "bench");
    for (int i = 0; i < 4; ++i) atlas->add("bubble" + std::to_string(1000 + i), {i * 128.0, 0, 120, 120});
    // Icons sit in rows of eight below the bubbles, which end at y = 120. Icon 9, for example,
    // lies at x = 48, y = 176.
    for (int i = 0; i < 16; ++i) atlas->add("icon" + std::to_string(1000 + i), {(i % 8) * 48.0, 128 + (i / 8) * 48.0, 40, 40});
    // The font is registered under a global name, so whoever calls busyScreen has to unregister
    // "bench" when done.
    gfx::BitmapFont::registerFont("bench", benchFont());
    auto background = std::make_shared<display::Image>(
        std::make_shared<gfx::Texture>(gfx::TextureSource::solid(int(w), int(h), 0xFF306080, "background")));
    stage->addChild(background);
    for (int i = 0; i < 300; ++i) {
        // The first 20 pictures cycle through the four bubbles, the rest through the sixteen
        // icons: picture 25 uses icon1009.
        std::string name = i < 20 ? "bubble" + std::to_string(1000 + i % 4) : "icon" + std::to_string(1000 + i % 16);
        auto img = std::make_shared<display::Image>(atlas->getTexture(name));
        // With the pivot in the middle, the position, scale and rotation below apply to the
        // picture's centre.
        img->setPivotX(img->width() / 2), img->setPivotY(img->height() / 2);
        img->setX(std::fmod(i * 37.0, w)), img->setY(std::fmod(i * 53.0, h));
        // The scale runs from 0.4 to 1.0: picture 8 gets 0.4 + 3 * 0.15 = 0.85. The three
        // conditions overlap, so picture 60 is scaled, turned and translucent at once.
        if (i % 4 == 0) img->setScale(0.4 + (i % 5) * 0.15);  // popping in
        if (i % 10 == 0) img->setRotation(i * 0.1);
        if (i % 3 == 0) img->setAlpha(0.6);
        stage->addChild(img);
    }
    for (int i = 0; i < 60; ++i) {
        auto tf = std::make_shared<display::TextField>(200, 60, std::to_string(i * 7) + "+" + std::to_string(i), "bench", 40,
                                                       0xFFFFFF);
        tf->setAutoScale(true);
        // Wrapping at w - 200 and h - 60 keeps the whole 200 by 60 field on the stage.
        tf->setX(std::fmod(i * 97.0, w - 200)), tf->setY(std::fmod(i * 71.0, h - 60));
        stage->addChild(tf);
    }
    return stage;
}

// The two arguments are the width and height of both stage and renderer. The screen is built once
// before the loop and never changed, so each iteration draws the same picture.
void drawFrame(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    auto stage = busyScreen(w, h);
    auto renderer = gfx::SdlRenderer::offscreen(w, h);
    for (auto _ : state) {
        renderer->beginFrame(stage->color());
        stage->draw(*renderer, stage->viewportMatrix(w, h), 1);
        renderer->endFrame();
    }
    state.counters["drawCalls"] = renderer->drawCalls();
    // The texts are disposed before the font they use is unregistered.
    stage->dispose();
    gfx::BitmapFont::unregisterFont("bench");
}
BENCHMARK(drawFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

// A frame where nothing changed: the window loop only sums up the busy screen and draws nothing.
void idleFrame(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    auto stage = busyScreen(w, h);
    for (auto _ : state) {
        // The signature takes the renderer's place in the same draw call, so the whole tree is
        // still walked. It is made anew per iteration, so each sum starts from scratch.
        gfx::FrameSignature signature(w, h);
        signature.beginFrame(stage->color());
        stage->draw(signature, stage->viewportMatrix(w, h), 1);
        benchmark::DoNotOptimize(signature.value());
    }
    stage->dispose();
    gfx::BitmapFont::unregisterFont("bench");
}
BENCHMARK(idleFrame)->Args({1024, 768})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

// Times finding the object under a point among 500 overlapping, rotated squares in ten scaled
// containers.
void hitTest500(benchmark::State& state) {
    auto stage = std::make_shared<display::Stage>(1024, 768);
    // Pages of a level list: 10 containers of 50 objects each.
    for (int p = 0; p < 10; ++p) {
        auto page = std::make_shared<display::DisplayObjectContainer>();
        page->setX(p * 10), page->setScale(1.0 + p * 0.01);
        for (int i = 0; i < 50; ++i) {
            auto q = std::make_shared<display::Quad>(40, 40);
            q->setX((i * 97) % 980), q->setY((i * 61 + p * 13) % 720), q->setRotation(i * 0.05);
            // Every seventh square refuses touches, 8 of the 50 in each container, so the search
            // also meets objects it has to pass over.
            q->setTouchable(i % 7 != 0);
            page->addChild(q);
        }
        stage->addChild(page);
    }
    int n = 0;
    for (auto _ : state) {
        // The point moves with each call, so the result is not the cost of one lucky or unlucky
        // spot.
        double x = (n * 131) % 1024, y = (n * 71) % 768;
        ++n;
        benchmark::DoNotOptimize(stage->hitTest({x, y}));
    }
    stage->dispose();
}
BENCHMARK(hitTest500)->Unit(benchmark::kMicrosecond);

}  // namespace
