#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SideGameScene.h"
#include "engine/app/EngineShell.h"
#include "engine/display/Quad.h"
#include "modules/fungame/Camera.h"
#include "modules/fungame/GameObject.h"
#include "modules/fungame/Shell.h"

using zumora::fungame::Contact;
using zumora::fungame::GameObject;
using zumora::fungame::GameState;
using zumora::fungame::MobileInput;

namespace {

constexpr double STEP = 1.0 / 60;

std::shared_ptr<GameObject> box(const std::string& name, int group = 0, double x = 0, double y = 0) {
    return std::make_shared<GameObject>(name, std::make_shared<engine::display::Quad>(10, 10), x, y, group);
}

std::string drawOrder(GameState& state) {
    std::string order;
    for (int i = 0; i < state.world().numChildren(); ++i)
        for (const auto& o : state.objects())
            if (o->view() == state.world().getChildAt(i)) order += o->name();
    return order;
}

// Lower groups are drawn first, then the earlier added; a new group re-sorts at once (the hit
// hero goes from 5 to 0, beneath the walls) and a new view keeps the object's place.
TEST(SideGameShell, DrawsByGroupThenByArrival) {
    auto state = std::make_shared<GameState>();
    auto hero = box("h", 5);
    for (const auto& o : {box("a", 1), box("b", 0), hero, box("c", 1), box("d", 4)}) state->add(o);
    EXPECT_EQ(drawOrder(*state), "bacdh");
    hero->setGroup(0);
    EXPECT_EQ(drawOrder(*state), "bhacd");
    state->objects()[0]->setView(std::make_shared<engine::display::Quad>(5, 5));  // "a"
    EXPECT_EQ(drawOrder(*state), "bhacd");
    state->remove(state->getObjectByName("c"));
    EXPECT_EQ(drawOrder(*state), "bhad");
    // Ordinary children of the level lie above the whole world.
    auto hud = std::make_shared<engine::display::Quad>(1, 1);
    state->addChild(hud);
    EXPECT_EQ(state->display()->parent(), nullptr);
    auto root = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(state->display());
    EXPECT_EQ(root->getChildAt(-1), hud);
    state->add(box("e", 9));
    EXPECT_EQ(root->getChildAt(-1), hud);
}

// Objects with updates on move by velocity x step; the others stand still; an object marked
// kill (by itself or by anyone during the step) leaves the level after the updates and is
// destroyed, while one marked between steps is still drawn until the next step.
TEST(SideGameShell, MovesByVelocityAndSweepsTheKilled) {
    struct SelfKilling : GameObject {
        using GameObject::GameObject;
        void update(double dt) override {
            GameObject::update(dt);
            if (x() >= 3) kill = true;
        }
    };
    auto state = std::make_shared<GameState>();
    auto mover = box("mover");
    mover->updateCallEnabled = true;
    mover->velocity = {60, -30};
    auto still = box("still");
    still->velocity = {60, 60};
    auto brief = std::make_shared<SelfKilling>("brief", std::make_shared<engine::display::Quad>(1, 1));
    brief->updateCallEnabled = true;
    brief->velocity = {60, 0};
    for (const auto& o : std::vector<std::shared_ptr<GameObject>>{mover, still, brief}) state->add(o);
    for (int i = 0; i < 60; ++i) state->update(STEP);
    EXPECT_NEAR(mover->x(), 60, 1e-9);
    EXPECT_NEAR(mover->y(), -30, 1e-9);
    EXPECT_NEAR(mover->view()->x(), 60, 1e-9);
    EXPECT_EQ(still->x(), 0);
    EXPECT_TRUE(brief->destroyed());
    EXPECT_EQ(brief->state(), nullptr);
    EXPECT_EQ(state->objects().size(), 2u);
    still->kill = true;
    EXPECT_EQ(still->view()->parent().get(), &state->world());
    state->update(STEP);
    EXPECT_TRUE(still->destroyed());
    EXPECT_EQ(still->view()->parent(), nullptr);
}

// The tracked table keeps arrival order; an object leaving the level (swept, destroyed,
// removed) leaves the table too, while untrack leaves it in the level.
TEST(SideGameShell, TrackedObjectsLeaveTheTableWithTheLevel) {
    auto state = std::make_shared<GameState>();
    auto hill = box("upHill", 1), coin = box("coin", 3), fish = box("enemyfish2", 4), tag = box("bestTag", 1);
    for (const auto& o : {hill, coin, fish, tag}) state->track(o);
    state->track(coin);
    ASSERT_EQ(state->wallHash().size(), 4u);
    EXPECT_EQ(state->wallHash()[1], coin);
    coin->kill = true;
    state->update(STEP);
    fish->destroy();
    state->untrack(tag);
    ASSERT_EQ(state->wallHash().size(), 1u);
    EXPECT_EQ(state->wallHash()[0], hill);
    EXPECT_EQ(tag->state(), state);
    state->remove(hill);
    EXPECT_TRUE(state->wallHash().empty());
}

// The camera keeps its target at the hold point within the bounds, follows at once, and stays
// where it is while switched off. Far out (x grows without end) the target is still drawn at
// the hold point to the unit.
TEST(SideGameShell, CameraFollowsItsTargetInsideTheBounds) {
    struct Case {
        double targetX, centerX;
        bool enabled;
        double cameraX;
    };
    for (const Case& c : {Case{100, 0.146, true, 0}, Case{5000, 0.146, true, 5000 - 0.146 * 1024},
                          Case{5000, 0.175, false, 0}, Case{1e12, 0.146, true, 1e12 - 0.146 * 1024},
                          Case{2e16, 0.146, true, 1e16 - 1024}}) {
        auto state = std::make_shared<GameState>();
        auto hero = box("hero", 5, c.targetX, 320);
        state->add(hero);
        auto& cam = state->camera();
        cam.bounds = {0, 0, 1e16, 768};
        cam.setTarget(hero);
        cam.centerX = c.centerX;
        cam.centerY = 0.6;
        cam.enabled = c.enabled;
        state->update(STEP);
        EXPECT_DOUBLE_EQ(cam.x(), c.cameraX) << c.targetX;
        EXPECT_EQ(cam.y(), 0) << "one view high: the view moves only sideways";
        EXPECT_DOUBLE_EQ(state->world().x(), -c.cameraX);
        if (c.targetX == 1e12) {
            EXPECT_NEAR(hero->view()->x() + state->world().x(), 0.146 * 1024, 1e-3);
        }
        cam.reset();
        if (!c.enabled) {
            EXPECT_DOUBLE_EQ(cam.x(), c.targetX - c.centerX * 1024);
        }
    }
}

// The contact test: rectangles with no area (the hero's box of a flat picture, whose insets
// come from its width) touch nothing, and edges that only meet do not count.
TEST(SideGameShell, EmptyRectanglesNeverTouch) {
    using R = engine::gfx::Rectangle;
    struct Case {
        R a, b;
        bool touch;
    };
    for (const Case& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, true}, Case{{0, 0, 10, 10}, {10, 0, 5, 5}, false},
                          Case{{0, 0, 10, -4}, {-50, -50, 100, 100}, false},
                          Case{{0, 0, 0, 10}, {-50, -50, 100, 100}, false},
                          Case{{0, 10, 10, -20}, {2, 2, 3, 3}, false}, Case{{-5, -5, 100, 100}, {0, 0, 1, 1}, true}}) {
        EXPECT_EQ(Contact::touches(c.a, c.b), c.touch) << c.a.x << "," << c.a.height;
        EXPECT_EQ(Contact::touches(c.b, c.a), c.touch);
    }
    // A 100 x 50 picture shrunk by 0.3 of its width on all sides has no height left.
    auto flat = std::make_shared<engine::display::Quad>(100, 50);
    R hero = Contact::box(*flat, 30, 30);
    EXPECT_LT(hero.height, 0);
    EXPECT_FALSE(Contact::touches(hero, {0, 0, 100, 50}));
    // Rotation counts: the box is the rotated picture's bounding box.
    flat->setRotation(3.14159265358979 / 2);
    EXPECT_NEAR(Contact::box(*flat, 0, 0).height, 100, 1e-6);
}

// The level's display goes on the shell's stage while it is current; a destroyed level and
// destroyed objects may be destroyed again (the host disposes the display on its own first).
TEST(SideGameShell, DestroyIsSafeTwiceAndTheShellShowsOnlyTheCurrentState) {
    engine::app::EngineShell shell;
    auto stage = std::make_shared<engine::display::DisplayObjectContainer>();
    shell.setStage(stage);
    auto level = std::make_shared<GameState>();
    auto o = box("coin", 3);
    level->add(o);
    shell.setState(level);
    EXPECT_EQ(level->display()->parent(), stage);
    auto next = std::make_shared<GameState>();
    shell.setState(next);
    EXPECT_EQ(level->display()->parent(), nullptr);
    EXPECT_EQ(next->display()->parent(), stage);
    stage->dispose();  // the host empties its stage first
    level->destroy();
    level->destroy();
    o->destroy();
    EXPECT_TRUE(o->destroyed());
    EXPECT_TRUE(level->objects().empty());
    level->add(box("late"));  // a destroyed level takes nothing in
    EXPECT_TRUE(level->objects().empty());
    level->update(STEP);
}

class SideGameTouchState : public zumora::fungame::testing::SideGameScene {};

// Any touch of the stage counts, a button's too; the last phase decides; switched off or
// destroyed, the input hears nothing.
TEST_F(SideGameTouchState, TheWholeScreenIsTheSwimButton) {
    auto button = std::make_shared<engine::display::Quad>(100, 100);
    stage->addChild(button);
    auto input = MobileInput::create();
    input->initialize();
    touch(50, 50, "began");
    EXPECT_TRUE(input->screenTouched());
    touch(600, 600, "moved");
    EXPECT_TRUE(input->screenTouched());
    touch(600, 600, "ended");
    EXPECT_FALSE(input->screenTouched());
    input->setEnabled(false);
    touch(600, 600, "began");
    EXPECT_FALSE(input->screenTouched());
    touch(600, 600, "ended");
    input->setEnabled(true);
    touch(500, 500, "began");
    EXPECT_TRUE(input->screenTouched());
    input->destroy();
    EXPECT_FALSE(input->screenTouched());
    input->setEnabled(true);
    touch(500, 500, "ended");
    touch(500, 500, "began");
    EXPECT_FALSE(input->screenTouched());
}

}  // namespace
