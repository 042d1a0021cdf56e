/*
 * Checks how a stage of one shape is fitted into a screen of another, using a table of screen
 * sizes, stage sizes and the area expected on the screen. Every row goes through three tests: the
 * area that viewportArea computes, the way touches at screen points reach objects on the stage,
 * and the pixels that are drawn inside and outside that area. The fixture builds a fresh runner
 * for each test and sets its stage size before the body runs, so all three work from the same
 * geometry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/gfx/SdlRenderer.h"

using namespace engine;

namespace {

// A screen of any size shows the stage whole, at one scale, centred: the area it takes on the
// screen, written out by hand for each case.
struct Window {
    const char* name;
    int screenW, screenH;
    double stageW, stageH;
    double areaX, areaY, areaW, areaH;
};

// The scale is the smaller of the width and height ratios, and the space left over is split
// evenly. For 2560 x 1080 showing 1136 x 640 the ratios are 2.25 and 1.6875; the stage becomes
// 1136 * 1.6875 = 1917 wide, leaving (2560 - 1917) / 2 = 321.5 on either side.
const Window kWindows[] = {
    {"Exact4x3", 1024, 768, 1024, 768, 0, 0, 1024, 768},
    {"Exact4x3HD", 2048, 1536, 2048, 1536, 0, 0, 2048, 1536},
    {"Exact16x9", 1136, 640, 1136, 640, 0, 0, 1136, 640},
    {"Exact3x2", 960, 640, 960, 640, 0, 0, 960, 640},
    {"LargerThanTheDesktop3x2", 3000, 2000, 960, 640, 0, 0, 3000, 2000},
    {"TallAndNarrow", 500, 900, 1136, 640, 0, 309.1549295774648, 500, 281.6901408450704},
    {"WiderThan16x9", 2560, 1080, 1136, 640, 321.5, 0, 1917, 1080},
    {"Squarish5x4", 1280, 1024, 1024, 768, 0, 32, 1280, 960},
};

class Letterbox : public ::testing::TestWithParam<Window> {
protected:
    Letterbox() : runner(GetParam().screenW, GetParam().screenH) {
        runner.stage()->setStageSize(GetParam().stageW, GetParam().stageH);
    }
    app::HeadlessRunner runner;
};

TEST_P(Letterbox, TheStageStandsWholeAndCentredAtOneScale) {
    const Window& w = GetParam();
    const auto area = runner.stage()->viewportArea(w.screenW, w.screenH);
    EXPECT_NEAR(area.x, w.areaX, 0.5);
    EXPECT_NEAR(area.y, w.areaY, 0.5);
    EXPECT_NEAR(area.width, w.areaW, 0.5);
    EXPECT_NEAR(area.height, w.areaH, 0.5);
}

// A tap on the middle of a button near each corner of the stage, at the screen point where the
// button is drawn, reaches that button; a touch in a bar reaches none of them.
TEST_P(Letterbox, TouchesLandWhereTheButtonsAreDrawn) {
    const Window& w = GetParam();
    // The widths alone give the scale, since it is the same in both directions.
    const double scale = w.areaW / w.stageW;
    struct Button {
        double x, y;
        std::shared_ptr<display::Quad> quad;
        int touched = 0;
    };
    // Each quad is 100 wide and high, so 110 back from the far edge leaves the same margin of 10
    // as at the near one.
    Button buttons[] = {{10, 10, nullptr}, {w.stageW - 110, 10, nullptr}, {10, w.stageH - 110, nullptr},
                        {w.stageW - 110, w.stageH - 110, nullptr}};
    for (Button& b : buttons) {
        b.quad = std::make_shared<display::Quad>(100, 100, 0xFFFFFF);
        b.quad->setX(b.x), b.quad->setY(b.y);
        runner.stage()->addChild(b.quad);
        // The listener holds a reference to the array element, so the array must stay in place for
        // as long as frames can deliver touches.
        b.quad->addEventListener(display::TouchEvent::TOUCH, [&b](display::Event&) { ++b.touched; });
    }
    for (Button& b : buttons) {
        // Goes from the stage to the screen by hand. On 1280 x 1024 the scale is 1.25 and the area
        // starts at y = 32, so the first button's middle, 60,60, is touched at 75,107.
        const double sx = w.areaX + (b.x + 50) * scale, sy = w.areaY + (b.y + 50) * scale;
        runner.runtime().touches().inject(display::TouchPhase::BEGAN, sx, sy);
        runner.frame();
        runner.runtime().touches().inject(display::TouchPhase::ENDED, sx, sy);
        runner.frame();
        EXPECT_GT(b.touched, 0) << w.name << " button at " << b.x << "," << b.y;
    }
    // The counts are cleared so that the touch in the bar is judged by itself.
    for (Button& b : buttons) b.touched = 0;
    if (w.areaY > 1) {
        runner.runtime().touches().inject(display::TouchPhase::BEGAN, w.screenW / 2.0, w.areaY / 2);
        runner.frame();
        runner.runtime().touches().inject(display::TouchPhase::ENDED, w.screenW / 2.0, w.areaY / 2);
        runner.frame();
        for (const Button& b : buttons) EXPECT_EQ(b.touched, 0) << w.name;
    }
}

// A picture wider and taller than the stage shows only inside the stage's area: the bars stay
// black.
TEST_P(Letterbox, NothingOutsideTheStageShowsInTheBars) {
    const Window& w = GetParam();
    auto wide = std::make_shared<display::Quad>(w.stageW + 600, w.stageH + 600, 0xFF0000);
    // The quad overhangs the stage by 300 units on each side. On 2560 x 1080 that is about 506
    // pixels, more than the 321.5 of the bar, so without clipping the bar would be red.
    wide->setX(-300), wide->setY(-300);
    runner.stage()->addChild(wide);
    auto& r = runner.render();
    // The mask drops the top byte, so just the colour is compared.
    auto red = [&](double x, double y) { return (r.pixel(int(x), int(y)) & 0xFFFFFF) == 0xFF0000; };
    EXPECT_TRUE(red(w.areaX + w.areaW / 2, w.areaY + w.areaH / 2)) << w.name;
    EXPECT_TRUE(red(w.areaX + 1, w.areaY + 1)) << w.name;
    // Where the stage fills the width there is no bar, and the sample at x = 0 would rightly be
    // red.
    if (w.areaX >= 2) {
        EXPECT_FALSE(red(w.areaX / 2, w.screenH / 2.0)) << w.name << " left bar";
        EXPECT_FALSE(red(w.screenW - w.areaX / 2, w.screenH / 2.0)) << w.name << " right bar";
    }
    if (w.areaY >= 2) {
        EXPECT_FALSE(red(w.screenW / 2.0, w.areaY / 2)) << w.name << " top bar";
        EXPECT_FALSE(red(w.screenW / 2.0, w.screenH - w.areaY / 2)) << w.name << " bottom bar";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterbox, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
