#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <numbers>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/TextureAtlas.h"
#include "support/DisplayFixtures.h"
#include "support/OutputDirs.h"

using namespace engine;
using display::Image;
using display::Quad;
using display::TextField;

namespace {

int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Colour of a pixel as "r,g,b" rounded to steps of 8, so blends can be compared loosely.
::testing::AssertionResult near(std::uint32_t argb, int r, int g, int b, int tolerance = 6) {
    int pr = channel(argb, 16), pg = channel(argb, 8), pb = channel(argb, 0);
    if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is " << pr << "," << pg << "," << pb << " not " << r << ","
                                         << g << "," << b;
}

// A small scene on a stage half the screen's size: everything lands at twice its stage
// position. Red picture, a green-tinted white picture, a half-transparent white one, a
// turned bar and a yellow text.
class Snapshot : public testing::Test {
protected:
    void SetUp() override {
        auto dir = testsupport::prepareDisplayFixtures();
        atlas = gfx::TextureAtlas::load(dir / "icons.xml");
        gfx::BitmapFont::registerFont("mini", gfx::BitmapFont::load(dir / "mini.fnt"));
        auto stage = runner.stage();
        stage->setStageSize(512, 384);
        stage->setColor(0x203040);

        auto red = std::make_shared<Image>(atlas->getTexture("popMC0002"));  // 16x16 red
        red->setX(20), red->setY(20), red->setScale(2);
        stage->addChild(red);

        auto tinted = std::make_shared<Image>(atlas->getTexture("white0000"));
        tinted->setX(80), tinted->setY(20), tinted->setScale(2);
        tinted->setColor(0x00FF00);
        stage->addChild(tinted);

        auto ghost = std::make_shared<Image>(atlas->getTexture("white0000"));
        ghost->setX(140), ghost->setY(20), ghost->setScale(2);
        ghost->setAlpha(0.5);
        stage->addChild(ghost);

        auto bar = std::make_shared<Quad>(100, 10, 0xFF8000);
        bar->setPivotX(50), bar->setPivotY(5);
        bar->setX(300), bar->setY(100), bar->setRotation(std::numbers::pi / 2);
        stage->addChild(bar);

        // A trimmed grey picture turned by 45 degrees about its centre: a diamond.
        auto turned = std::make_shared<Image>(atlas->getTexture("trim0000"));
        turned->setScale(3);
        turned->setPivotX(10), turned->setPivotY(11);
        turned->setX(420), turned->setY(280), turned->setRotation(std::numbers::pi / 4);
        stage->addChild(turned);

        auto text = std::make_shared<TextField>(200, 40, "12+AB", "mini", 20, 0xFFFF00);
        text->setX(20), text->setY(200);
        stage->addChild(text);
    }

    app::HeadlessRunner runner{1024, 768};
    std::shared_ptr<gfx::TextureAtlas> atlas;
};

}  // namespace

TEST_F(Snapshot, PixelsAtKnownPointsAndThePngIsWritten) {
    auto path = testsupport::snapshotsDir() / "engine-scene.png";
    ASSERT_TRUE(runner.snapshot(path));
    auto& r = runner.render();
    // Stage point (x, y) is screen pixel (2x, 2y).
    EXPECT_TRUE(near(r.pixel(2 * 36, 2 * 36), 255, 0, 0));      // red picture, 32 stage units wide
    EXPECT_TRUE(near(r.pixel(2 * 60, 2 * 36), 0x20, 0x30, 0x40));  // between pictures: background
    EXPECT_TRUE(near(r.pixel(2 * 96, 2 * 36), 0, 255, 0));      // white tinted green
    EXPECT_TRUE(near(r.pixel(2 * 156, 2 * 36), (255 + 0x20) / 2, (255 + 0x30) / 2, (255 + 0x40) / 2));
    // The bar stands upright after its quarter turn about its centre.
    EXPECT_TRUE(near(r.pixel(2 * 300, 2 * 60), 255, 0x80, 0));
    EXPECT_TRUE(near(r.pixel(2 * 270, 2 * 100), 0x20, 0x30, 0x40));
    // The diamond reaches 33.9 units along the axes, but not its unturned corner.
    EXPECT_TRUE(near(r.pixel(2 * 450, 2 * 280), 0x80, 0x80, 0x80));
    EXPECT_TRUE(near(r.pixel(2 * 440, 2 * 300), 0x20, 0x30, 0x40));
    // The text "12+AB" at size 20 in a 200x40 box: 5 glyphs, the first starting at
    // x = 20 + (200 - width)/2; every glyph is a yellow block.
    auto text = std::static_pointer_cast<TextField>(runner.stage()->getChildAt(-1));
    auto ink = text->textBounds();
    EXPECT_TRUE(near(r.pixel(int(2 * (20 + ink.x + 4)), int(2 * (200 + ink.y + 8))), 255, 255, 0));

    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 1024);
    EXPECT_EQ(png->h, 768);
    SDL_FreeSurface(png);
}

TEST_F(Snapshot, TurnedPicturesOfOnePageAreDrawnInOneBatch) {
    runner.stage()->removeChildren(0, -1, true);
    auto turned = [&](const char* name) {
        auto img = std::make_shared<Image>(atlas->getTexture(name));
        img->setRotation(0.3);
        runner.stage()->addChild(img);
        return img;
    };
    for (int i = 0; i < 50; ++i) turned(i % 2 ? "popMC0000" : "popMC0001")->setX(i * 8);
    EXPECT_EQ(runner.render().drawCalls(), 1);
    auto fill = std::make_shared<Quad>(5, 5);  // a plain fill breaks the batch
    fill->setRotation(0.3);
    runner.stage()->addChild(fill);
    turned("popMC0000");
    EXPECT_EQ(runner.render().drawCalls(), 3);
    // Upright pictures are blitted one by one on the software renderer.
    runner.stage()->addChild(std::make_shared<Image>(atlas->getTexture("popMC0000")));
    EXPECT_EQ(runner.render().drawCalls(), 4);
}
