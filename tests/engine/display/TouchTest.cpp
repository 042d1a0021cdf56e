/*
 * Feeds touch phases with stage coordinates into a TouchProcessor and checks which objects hear
 * them and at which local position. Scene sets up the stage, and record turns the touches an
 * object hears into one string. A touch has to begin before it can move or end, and it stays with
 * the object it began on; hovering needs no begin and follows the pointer.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchProcessor.h"

using namespace engine::display;

namespace {

// The button covers x 0 to 100 and the other quad 200 to 300, both from y 0 to 100, so a point in
// between hits neither.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::shared_ptr<DisplayObjectContainer> panel = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> other = std::make_shared<Quad>(100, 100);
    // Built from the stage, so it must be declared after it: members are initialised in order of
    // declaration.
    TouchProcessor touches{stage};
    Scene() {
        stage->addChild(panel);
        panel->addChild(button);
        stage->addChild(other);
        other->setX(200);
    }
    // Phases seen by an object, with the local position of each, as "phase@x,y ".
    static void record(const std::shared_ptr<DisplayObject>& o, std::string& log) {
        // A plain pointer, because a listener that owned its own object would keep it alive for
        // ever.
        DisplayObject* self = o.get();
        o->addEventListener(TouchEvent::TOUCH, [self, &log](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            if (auto t = te.getTouch(self)) {
                auto p = t->getLocation(*self);
                log += std::string(t->phase()) + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " ";
            }
        });
    }
};

}  // namespace

TEST(Touch, BelongsToWhereItBeganWhereverTheFingerGoes) {
    Scene s;
    std::string onButton, onPanel, onOther;
    Scene::record(s.button, onButton);
    Scene::record(s.panel, onPanel);
    Scene::record(s.other, onOther);
    s.touches.processTouch(1, TouchPhase::BEGAN, 50, 50);
    s.touches.processTouch(1, TouchPhase::MOVED, 250, 50);  // over the other object now
    s.touches.processTouch(1, TouchPhase::ENDED, 390, 290); // lifted far away
    EXPECT_EQ(onButton, "began@50,50 moved@250,50 ended@390,290 ");
    // The strings can match exactly only because panel and button share the same origin, so their
    // local positions agree.
    EXPECT_EQ(onPanel, onButton);  // ancestors hear it by bubbling
    EXPECT_EQ(onOther, "");
    EXPECT_EQ(s.touches.openTouches(), 0);
}

TEST(Touch, MovesAndEndsWithoutABeginAreIgnored) {
    Scene s;
    std::string log;
    Scene::record(s.button, log);
    s.touches.processTouch(3, TouchPhase::MOVED, 50, 50);
    s.touches.processTouch(3, TouchPhase::ENDED, 50, 50);
    EXPECT_EQ(log, "");
}

// Cancelling passes no position, so the end is reported at the last known one, 20,30, and not
// where the touch began.
TEST(Touch, CancelEndsOpenTouchesWhereTheyWere) {
    Scene s;
    std::string log;
    Scene::record(s.button, log);
    s.touches.processTouch(1, TouchPhase::BEGAN, 10, 10);
    s.touches.processTouch(1, TouchPhase::MOVED, 20, 30);
    s.touches.cancelTouches();
    EXPECT_EQ(log, "began@10,10 moved@20,30 ended@20,30 ");
}

TEST(Touch, TargetRemovedDuringTheTouchGetsNothingMoreOnceFreed) {
    Scene s;
    int calls = 0;
    std::weak_ptr<Quad> weak = s.button;
    s.button->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++calls; });
    s.touches.processTouch(1, TouchPhase::BEGAN, 10, 10);
    s.button->removeFromParent(true);
    // Drops the last owner while the touch is still open. The expired pointer shows that the
    // processor doesn't keep its target alive, and the one call counted is the begin.
    s.button.reset();
    EXPECT_TRUE(weak.expired());
    s.touches.processTouch(1, TouchPhase::ENDED, 10, 10);
    EXPECT_EQ(calls, 1);
}

TEST(Touch, HoverTellsTheObjectThePointerLeft) {
    Scene s;
    std::vector<bool> buttonHovered;
    DisplayObject* b = s.button.get();
    s.button->addEventListener(TouchEvent::TOUCH, [&, b](Event& e) {
        buttonHovered.push_back(static_cast<TouchEvent&>(e).getTouch(b, TouchPhase::HOVER).has_value());
    });
    s.touches.processTouch(0, TouchPhase::HOVER, 50, 50);
    s.touches.processTouch(0, TouchPhase::HOVER, 250, 50);
    // The second hover lies over the other quad, yet the button is told once more. That event
    // holds no hover touch for it, hence false, which is how a button knows to drop its highlight.
    EXPECT_EQ(buttonHovered, (std::vector<bool>{true, false}));
}
