#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/TextureAtlas.h"
#include "modules/fungame/HeroContact.h"

using engine::gfx::Rectangle;
using zumora::fungame::HeroContact;

namespace {

// Each kind's box inside a 100 x 100 picture at the origin.
TEST(HeroContact, EveryKindShrinksItsPictureByItsOwnInsets) {
    struct Case {
        const char* name;
        Rectangle box;
    };
    const Case cases[] = {
        {"coin", {25, 20, 50, 60}},        {"shield", {25, 20, 50, 60}},      {"magnet", {25, 20, 50, 60}},
        {"enemy30000", {25, 20, 50, 60}},  {"enemy40000", {40, 30, 20, 40}},  {"enemy70000", {40, 30, 20, 40}},
        {"enemy90000", {40, 30, 20, 40}},  {"enemy10000", {40, 40, 20, 20}},  {"enemy20000", {40, 40, 20, 20}},
        {"enemy50000", {40, 40, 20, 20}},  {"enemy80000", {40, 40, 20, 20}},  {"enemy100000", {40, 40, 20, 20}},
        {"enemyfish2", {15, 15, 70, 70}},  {"enemyfish5", {15, 15, 70, 70}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HeroContact::isTested(c.name)) << c.name;
        EXPECT_EQ(HeroContact::objectBox(c.name, {0, 0, 100, 100}), c.box) << c.name;
    }
    for (const char* name : {"upHill", "downHill", "bestTag", "sandBG"}) EXPECT_FALSE(HeroContact::isTested(name)) << name;
}

// The hero's insets are 0.3 of its width on all four sides; fish meet its full picture.
TEST(HeroContact, TheHerosBoxShrinksByItsWidthExceptAgainstFish) {
    const Rectangle hero{100, 200, 140, 125};
    EXPECT_EQ(HeroContact::heroBox(hero, "coin"), (Rectangle{142, 242, 56, 41}));
    EXPECT_EQ(HeroContact::heroBox(hero, "enemy10000"), (Rectangle{142, 242, 56, 41}));
    EXPECT_EQ(HeroContact::heroBox(hero, "enemyfish3"), hero);
    // A coin whose box just reaches the hero's box touches it; a little farther it does not.
    EXPECT_TRUE(HeroContact::touches(hero, "coin", {198 - 14 - 1, 250, 56, 56}));
    EXPECT_FALSE(HeroContact::touches(hero, "coin", {198 - 14, 250, 56, 56}));
}

// A picture less tall than 0.6 of its width leaves the hero an empty box: it touches no coin
// or fixed enemy, even one lying right on it, and never gives a false hit; fish still hit it.
TEST(HeroContact, AFlatHeroPictureHasAnEmptyBoxThatTouchesNothingButFish) {
    const Rectangle flat{0, 300, 200, 110};
    EXPECT_TRUE(HeroContact::heroBoxEmpty(flat.width, flat.height));
    for (const char* name : {"coin", "shield", "enemy30000", "enemy10000"}) {
        EXPECT_FALSE(HeroContact::touches(flat, name, flat)) << name;
        EXPECT_FALSE(HeroContact::touches(flat, name, {-1000, -1000, 3000, 3000})) << name;
    }
    EXPECT_TRUE(HeroContact::touches(flat, "enemyfish2", {150, 320, 110, 70}));
}

TEST(HeroContact, TheHeroBoxIsEmptyUpToSixTenthsOfTheWidth) {
    struct Case {
        double width, height;
        bool empty;
    };
    for (const Case& c : {Case{140, 125, false}, Case{100, 61, false}, Case{100, 60, true}, Case{100, 40, true},
                          Case{0, 100, true}}) {
        EXPECT_EQ(HeroContact::heroBoxEmpty(c.width, c.height), c.empty) << c.width << " x " << c.height;
    }
}

// The built hero atlas: every frame at least about 0.85 as tall as wide, so its box is never
// close to empty.
TEST(HeroContact, TheHeroArtIsTallEnoughForItsBox) {
    auto atlas = engine::gfx::TextureAtlas::load(std::filesystem::path(ZUMORA_RUNTIME_DIR) / "modules/FG/assets/hero.xml");
    ASSERT_TRUE(atlas);
    for (const char* animation : {"fly", "thunder1", "thunder2", "ms", "shield", "magnet", "hit", "idle"}) {
        auto frames = atlas->getTextures(animation);
        ASSERT_FALSE(frames.empty()) << animation;
        for (const auto& frame : frames) {
            EXPECT_GE(frame->height(), 0.85 * frame->width()) << animation;
            EXPECT_FALSE(HeroContact::heroBoxEmpty(frame->width(), frame->height())) << animation;
        }
    }
}

}  // namespace
