#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SideGameScene.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureAtlas.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/Touch.h"
#include "modules/fungame/Visit.h"

using zumora::fungame::AnimationSequence;
using zumora::fungame::Assets;
using zumora::fungame::Constants;
using zumora::fungame::StarEventHelper;
using zumora::fungame::starHelper;
namespace fs = std::filesystem;

namespace {

class SideGameDisplay : public zumora::fungame::testing::SideGameScene {};

// Atlas pictures are named with "0000" added; a stand-alone picture by its own name; the
// object is placed, named, made touchable or not and centred when asked.
TEST_F(SideGameDisplay, BuildsPicturesAndAnimationsOfTheSideGamesAtlases) {
    auto parent = std::make_shared<engine::display::DisplayObjectContainer>();
    auto boost = std::dynamic_pointer_cast<engine::display::Image>(starHelper::addObject(
        parent, starHelper::Kind::IMG, "boost", Assets::LEVEL_ATLAS, 120, 40, 60, false, true));
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->texture(), Assets::getTextureAtlas("level1_sp")->getTexture("boost0000"));
    EXPECT_EQ(boost->name(), "boost");
    EXPECT_EQ(boost->parent(), parent);
    EXPECT_FALSE(boost->touchable());
    EXPECT_DOUBLE_EQ(boost->pivotX(), boost->width() / 2);
    EXPECT_DOUBLE_EQ(boost->bounds().x, 120 - boost->width() / 2);
    auto backdrop = std::dynamic_pointer_cast<engine::display::Image>(
        starHelper::addObject(nullptr, starHelper::Kind::IMG, "funBG", "", 0, 0));
    EXPECT_EQ(backdrop->texture(), Assets::getTexture("funBG"));

    auto fish = std::dynamic_pointer_cast<engine::display::MovieClip>(
        starHelper::addObject(parent, starHelper::Kind::ANIMATION, "enemyfish2", Assets::LEVEL_ATLAS, 0, 0, 10, true,
                              false, true));
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->numFrames(), int(Assets::getTextureAtlas("level1_sp")->getTextures("enemyfish2").size()));
    EXPECT_TRUE(fish->loop());
    EXPECT_TRUE(zumora::fungame::Visit::clock().contains(fish.get()));
    starHelper::showFrame(fish, 1);
    EXPECT_EQ(fish->currentFrame(), 1);
    EXPECT_FALSE(fish->isPlaying());

    engine::core::TraceCapture trace;
    EXPECT_EQ(starHelper::addObject(parent, starHelper::Kind::BUTTON, "pauseBtn", Assets::LEVEL_ATLAS, 0, 0), nullptr);
    EXPECT_TRUE(trace.contains("UNDEFINED TYPE - inside starHelper->addObject"));

    starHelper::remove(fish);
    EXPECT_FALSE(zumora::fungame::Visit::clock().contains(fish.get()));
    EXPECT_EQ(fish->parent(), nullptr);
    starHelper::remove(fish);
    starHelper::removeAll(parent);
    EXPECT_EQ(parent->numChildren(), 0);
}

// A picture missing from an atlas (art not yet drawn, a renamed frame) shows as a visible
// square and is reported once, never a crash; animations of a missing prefix get one such
// frame.
TEST_F(SideGameDisplay, RegressionAMissingPictureShowsAPlaceholder) {
    engine::core::TraceCapture trace;
    auto image = starHelper::getImage("noSuchPicture0000", Assets::LEVEL_ATLAS);
    EXPECT_FALSE(image->texture()->empty());
    EXPECT_DOUBLE_EQ(image->width(), starHelper::PLACEHOLDER_SIZE);
    starHelper::getImage("noSuchPicture0000", Assets::LEVEL_ATLAS);
    const std::string line = "missing picture level1_sp/noSuchPicture0000";
    std::string text = trace.text();
    EXPECT_NE(text.find(line), std::string::npos);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "reported once: " << text;
    EXPECT_FALSE(starHelper::getImage("x", "noSuchAtlas")->texture()->empty());
    EXPECT_EQ(starHelper::getAnimation("noSuchClip", Assets::HERO_ATLAS)->numFrames(), 1);
    auto sequence = std::make_shared<AnimationSequence>(Assets::HERO_ATLAS, std::vector<std::string>{"idle", "gone"},
                                                        "idle", 30);
    sequence->changeAnimation("gone");
    EXPECT_DOUBLE_EQ(sequence->width(), starHelper::PLACEHOLDER_SIZE);
}

// The hero's picture: named animations of one atlas, all looping; asking for the current one
// does not restart it; its size is the current frame's.
TEST_F(SideGameDisplay, AnimationSequenceChangesOnlyToAnotherAnimation) {
    auto atlas = Assets::getTextureAtlas("hero");
    AnimationSequence hero(Assets::HERO_ATLAS, {"idle", "fly", "hit"}, "idle", 30);
    EXPECT_EQ(hero.currentAnimation(), "idle");
    EXPECT_EQ(hero.texture(), atlas->getTexture("idle0000"));
    hero.advanceTime(3.5 / 30);
    EXPECT_EQ(hero.currentFrame(), 3);
    hero.changeAnimation("idle");
    EXPECT_EQ(hero.currentFrame(), 3);
    hero.changeAnimation("fly");
    EXPECT_EQ(hero.currentFrame(), 0);
    EXPECT_EQ(hero.texture(), atlas->getTexture("fly0000"));
    EXPECT_DOUBLE_EQ(hero.width(), atlas->getTexture("fly0000")->width());
    int flyFrames = int(atlas->getTextures("fly").size());
    hero.advanceTime((flyFrames + 2) / 30.0 + 0.001);
    EXPECT_EQ(hero.currentFrame(), 2) << "it loops";
}

// The pressed button: shrinks by 0.03 while pressed, comes back when dragged off, acts only on
// a release over it; dragged back and released over it, it acts. A handler whose owner is gone
// does nothing.
TEST_F(SideGameDisplay, PressedButtonActsOnlyOnAReleaseOverIt) {
    auto button = starHelper::getImage("pauseBtn0000", Assets::LEVEL_ATLAS);
    button->setScale(0.9);
    stage->addChild(button);
    auto owner = std::make_shared<int>(0);
    int presses = 0, began = 0;
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BUTTON,
                                           {owner, [&](engine::display::TouchEvent&) { ++presses; }});
    StarEventHelper::addTouchEventListener(button, StarEventHelper::BEGAN,
                                           {owner, [&](engine::display::TouchEvent&) { ++began; }});
    double cx = button->width() / 2, cy = button->height() / 2;
    touch(cx, cy, "began");
    frames(10);
    EXPECT_NEAR(button->scaleX(), 0.87, 1e-9);
    touch(900, 700, "moved");
    frames(10);
    EXPECT_NEAR(button->scaleX(), 0.9, 1e-9);
    touch(900, 700, "ended");
    EXPECT_EQ(presses, 0);
    touch(cx, cy, "began");
    touch(900, 700, "moved");
    touch(cx, cy, "moved");
    touch(cx, cy, "ended");
    frames(10);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(began, 2);
    EXPECT_NEAR(button->scaleX(), 0.9, 1e-9);
    owner.reset();
    tap(cx, cy);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(began, 2);
}

// The catalogue is complete only with every picture a run needs: an atlas without its coin
// picture closes the visit rather than build a level on nothing.
TEST_F(SideGameDisplay, RegressionAnAtlasWithoutARequiredPictureIsIncomplete) {
    fs::path root = fs::path(::testing::TempDir()) / "sidegame-atlas";
    fs::remove_all(root);
    fs::path folder = root / Assets::FOLDER;
    fs::create_directories(folder);
    fs::path from = fs::path(Constants::ROOT_PATH) / Assets::FOLDER;
    for (const char* file : {"funBG.png", "level1_sp.png", "hero.png", "hero.xml", "fgdimbo.png", "fgdimbo.fnt"})
        fs::copy_file(from / file, folder / file);
    std::ifstream in(from / "level1_sp.xml");
    std::stringstream xml;
    xml << in.rdbuf();
    std::ofstream(folder / "level1_sp.xml") << std::regex_replace(xml.str(), std::regex(".*\"coin0000\".*\n"), "");
    Assets::disposeAll();
    Constants::ROOT_PATH = root.string() + "/";
    engine::core::TraceCapture trace;
    std::vector<bool> reports;
    Assets::init(Assets::Callback::unowned([&](bool complete) { reports.push_back(complete); }));
    frames(10);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(trace.contains("lacks coin0000"));
    fs::remove_all(root);
}

}  // namespace
