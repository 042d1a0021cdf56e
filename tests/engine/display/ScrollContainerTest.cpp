#include <gtest/gtest.h>

#include <string>

#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchProcessor.h"
#include "engine/gfx/SdlRenderer.h"

using namespace engine::display;

namespace {

// A 100 x 50 window at (20, 10) of the stage onto a column of five 100 x 40 rows, 200 high.
struct Scroll {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 120);
    std::shared_ptr<ScrollContainer> scroller = ScrollContainer::create(100, 50, ScrollContainer::Axis::Vertical);
    std::vector<std::shared_ptr<Quad>> rows;
    std::string taps;
    TouchProcessor touches{stage};
    Scroll() {
        scroller->setX(20);
        scroller->setY(10);
        stage->addChild(scroller);
        for (int i = 0; i < 5; ++i) {
            auto row = std::make_shared<Quad>(100, 40, 0x00FF00);
            row->setY(40.0 * i);
            scroller->content()->addChild(row);
            // A tap as a list's row takes it: not after the list was dragged.
            row->addEventListener(TouchEvent::TOUCH, [this, i, raw = row.get()](Event& e) {
                auto t = static_cast<TouchEvent&>(e).getTouch(raw, TouchPhase::ENDED);
                if (t && !scroller->wasDragged()) taps += std::to_string(i);
            });
            rows.push_back(row);
        }
    }
    void drag(double x, double fromY, double toY, int steps = 4) {
        touches.processTouch(1, TouchPhase::BEGAN, x, fromY);
        for (int s = 1; s <= steps; ++s) touches.processTouch(1, TouchPhase::MOVED, x, fromY + (toY - fromY) * s / steps);
        touches.processTouch(1, TouchPhase::ENDED, x, toY);
    }
};

}  // namespace

TEST(ScrollContainer, ScrollsWithinItsContentOnItsOwnAxisOnly) {
    Scroll s;
    EXPECT_DOUBLE_EQ(s.scroller->maxScrollPosition(), 150);  // 200 of content in a window of 50
    struct Case {
        double asked, held;
    } cases[] = {{60, 60}, {-5, 0}, {150, 150}, {400, 150}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        s.scroller->setScrollPosition(c.asked);
        EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), c.held) << c.asked;
        EXPECT_DOUBLE_EQ(s.scroller->content()->y(), -c.held);
        EXPECT_DOUBLE_EQ(s.scroller->content()->x(), 0);
    }
    s.scroller->setScrollPosition(100);
    s.scroller->wheel(1);  // a notch towards the start
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 100 - ScrollContainer::WHEEL_STEP);
    // Its bounds are the window's, not the content's.
    auto box = s.scroller->getBounds(s.stage.get());
    EXPECT_EQ(box, (engine::gfx::Rectangle{20, 10, 100, 50}));
}

TEST(ScrollContainer, AFingerDragsTheContentAndADraggedReleaseIsNoTap) {
    Scroll s;
    s.drag(50, 50, 20);  // 30 up, over row 1
    // Steps of 7.5: the first is within a tap's wobble, the content follows the other three.
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 22.5);
    EXPECT_TRUE(s.scroller->wasDragged());
    EXPECT_EQ(s.taps, "") << "the row under the finger was dragged, not tapped";

    // A short wobble is still a tap, and the position stays.
    double kept = s.scroller->scrollPosition();
    s.drag(50, 30, 34);
    EXPECT_FALSE(s.scroller->wasDragged());
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), kept);
    EXPECT_EQ(s.taps, "1") << "y 30 on the stage is content y 40: row 1";

    // Dragged far past the end it stops at the end.
    s.drag(50, 55, -400, 10);
    EXPECT_DOUBLE_EQ(s.scroller->scrollPosition(), 150);
}

TEST(ScrollContainer, OnlyTheWindowCanBeTouchedOrSeen) {
    Scroll s;
    // Row 2 lies at stage y 90..130, below the window (10..60): not touchable there.
    EXPECT_EQ(s.stage->hitTest({50, 100}), s.stage);
    EXPECT_EQ(s.stage->hitTest({50, 20}), s.rows[0]);

    auto renderer = engine::gfx::SdlRenderer::offscreen(200, 120);
    renderer->beginFrame(0x000000);
    s.stage->draw(*renderer, s.stage->transformationMatrix(), 1);
    EXPECT_EQ(renderer->clip(), nullptr) << "the window's limit ends with it";
    renderer->endFrame();
    EXPECT_EQ(renderer->pixel(50, 30), 0xFF00FF00u) << "inside the window";
    EXPECT_EQ(renderer->pixel(50, 80), 0xFF000000u) << "content below the window is cut off";
    EXPECT_EQ(renderer->pixel(10, 30), 0xFF000000u);
}

TEST(Renderer, NestedLimitsMeetAndEachPopRestoresTheOneBefore) {
    auto renderer = engine::gfx::SdlRenderer::offscreen(10, 10);
    renderer->pushClip({0, 0, 6, 6});
    renderer->pushClip({4, 4, 6, 6});
    ASSERT_NE(renderer->clip(), nullptr);
    EXPECT_EQ(*renderer->clip(), (engine::gfx::Rectangle{4, 4, 2, 2}));
    renderer->popClip();
    EXPECT_EQ(*renderer->clip(), (engine::gfx::Rectangle{0, 0, 6, 6}));
    renderer->popClip();
    EXPECT_EQ(renderer->clip(), nullptr);
}
