#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"

using namespace engine;

// The wheel turns the list under the pointer, on a screen twice the stage's size, and nothing
// where no list is.
TEST(Wheel, TurnsTheListUnderThePointer) {
    app::HeadlessRunner runner(800, 600);
    runner.stage()->setStageSize(400, 300);
    auto list = display::ScrollContainer::create(100, 100, display::ScrollContainer::Axis::Vertical);
    list->setX(50);
    list->setY(50);
    list->content()->addChild(std::make_shared<display::Quad>(100, 500));
    runner.stage()->addChild(list);

    runner.touch(display::TouchPhase::HOVER, 300, 250);  // off the list
    runner.frame();
    runner.runtime().wheel(-2);
    EXPECT_EQ(list->scrollPosition(), 0);

    runner.touch(display::TouchPhase::HOVER, 100, 100);  // stage point over the list
    runner.frame();
    runner.runtime().wheel(-2);  // towards the user: further down the list
    EXPECT_EQ(list->scrollPosition(), 2 * display::ScrollContainer::WHEEL_STEP);
    runner.runtime().wheel(5);
    EXPECT_EQ(list->scrollPosition(), 0);
    list->dispose();
}
