#include <gtest/gtest.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"

using namespace engine::display;

TEST(Dispose, SubtreeIsEmptiedDetachedAndSilentAndItIsIdempotent) {
    std::size_t before = DisplayObject::liveCount();
    std::weak_ptr<DisplayObject> leafSeen;
    int heard = 0;
    {
        auto stage = std::make_shared<Stage>(10, 10);
        auto box = std::make_shared<DisplayObjectContainer>();
        auto leaf = std::make_shared<Quad>(1, 1);
        leafSeen = leaf;
        box->addChild(leaf);
        stage->addChild(box);
        leaf->addEventListener("ping", [&](Event&) { ++heard; });
        box->dispose();
        box->dispose();
        EXPECT_TRUE(box->isDisposed());
        EXPECT_TRUE(leaf->isDisposed());
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(box->numChildren(), 0);
        EXPECT_EQ(stage->numChildren(), 0);
        leaf->dispatchEventWith("ping");
        EXPECT_EQ(heard, 0);
        // Still a usable empty object while held.
        box->setX(3);
        EXPECT_DOUBLE_EQ(box->bounds().x, 3);
    }
    EXPECT_TRUE(leafSeen.expired());
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

// A screen that removes and disposes itself, and its own container, from inside its own
// handler: the dispatch keeps both alive until it returns (run under AddressSanitizer).
TEST(Dispose, DuringItsOwnDispatchIsSafe) {
    std::size_t before = DisplayObject::liveCount();
    int outerHeard = 0;
    {
        auto stage = std::make_shared<Stage>(10, 10);
        auto screen = std::make_shared<DisplayObjectContainer>();
        auto button = std::make_shared<Quad>(5, 5);
        screen->addChild(button);
        stage->addChild(screen);
        std::weak_ptr<DisplayObjectContainer> weakScreen = screen;
        button->addEventListener("tap", [weakScreen](Event& e) {
            if (auto s = weakScreen.lock()) s->removeFromParent(true);
            // The target is still pinned and valid.
            EXPECT_TRUE(std::static_pointer_cast<DisplayObject>(e.target())->isDisposed());
        });
        button->addEventListener("tap", [&](Event&) { ADD_FAILURE() << "disposed listeners must not run"; });
        stage->addEventListener("tap", [&](Event&) { ++outerHeard; });
        screen.reset();
        auto pinned = button;
        button.reset();
        pinned->dispatchEventWith("tap", true);
        EXPECT_EQ(stage->numChildren(), 0);
    }
    EXPECT_EQ(DisplayObject::liveCount(), before);
    // The chain was fixed when the dispatch began, so the stage still heard the bubble.
    EXPECT_EQ(outerHeard, 1);
}

TEST(Dispose, DisposingASiblingDuringAContainerDisposeTouchesNothingFreed) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto box = std::make_shared<DisplayObjectContainer>();
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    stage->addChild(box);
    box->addChild(a);
    box->addChild(b);
    // a's removal bubbles to the stage, whose listener disposes b in the middle of the walk.
    std::weak_ptr<Quad> weakB = b;
    stage->addEventListener(Event::REMOVED, [weakB](Event&) {
        if (auto q = weakB.lock()) q->dispose();
    });
    a.reset();
    b.reset();
    box->dispose();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(stage->numChildren(), 0);
}
