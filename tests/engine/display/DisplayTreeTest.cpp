/*
 * Checks the display tree: child order, parent links, bounds, conversion between coordinate
 * spaces, hit tests and stage events. Each test builds a small tree of quads and containers,
 * changes it, and reads the result back in the space of the parent, the stage or the object
 * itself. Bounds and hits are run from tables, where each row becomes a test named after its text.
 * Rotation is in radians, and y grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/CaseName.h"
#include "engine/core/Trace.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace engine::display;
using engine::gfx::Rectangle;

namespace {

std::shared_ptr<Quad> quad(double w, double h, const char* name = "") {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Joins the children's names from index 0 up, so a whole ordering can be compared as one short
// string.
std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (int i = 0; i < c.numChildren(); ++i) s += c.getChildAt(i)->name();
    return s;
}

}  // namespace

TEST(DisplayTree, ChildOrderFollowsAddIndexAndMoves) {
    auto box = std::make_shared<DisplayObjectContainer>();
    auto a = quad(1, 1, "a"), b = quad(1, 1, "b"), c = quad(1, 1, "c");
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);
    EXPECT_EQ(order(*box), "cab");
    box->addChild(c);  // adding again moves to the top
    EXPECT_EQ(order(*box), "abc");
    // An index past the end is taken as the last place, so "abc" becomes "bca".
    box->setChildIndex(a, 99);
    EXPECT_EQ(order(*box), "bca");
    box->swapChildren(b, a);
    EXPECT_EQ(order(*box), "acb");
    EXPECT_EQ(box->getChildByName("c"), c);
    // A negative index counts from the end, so -1 is b in "acb". An index past the end gives null
    // and does not throw.
    EXPECT_EQ(box->getChildAt(-1), b);
    EXPECT_EQ(box->getChildAt(3), nullptr);

    auto other = std::make_shared<DisplayObjectContainer>();
    // Adding to a new parent takes the child out of the old one, so "acb" shrinks to "cb" with no
    // explicit removal.
    other->addChild(a);  // a child has one parent only
    EXPECT_EQ(order(*box), "cb");
    EXPECT_EQ(a->parent(), other);
}

TEST(DisplayTree, RemoveChildrenWithAndWithoutDispose) {
    auto box = std::make_shared<DisplayObjectContainer>();
    auto a = quad(1, 1, "a"), b = quad(1, 1, "b"), c = quad(1, 1, "c");
    for (auto& q : {a, b, c}) box->addChild(q);
    // The end index is included: 0 to 1 takes both a and b. Without the third argument they are
    // detached but stay usable.
    box->removeChildren(0, 1);
    EXPECT_EQ(order(*box), "c");
    EXPECT_FALSE(a->isDisposed());
    EXPECT_EQ(a->parent(), nullptr);
    // An end of -1 means up to the last child, and true also disposes what is removed.
    box->removeChildren(0, -1, true);
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_TRUE(c->isDisposed());
}

TEST(DisplayTree, RefusesToHoldItselfOrAnAncestor) {
    engine::core::TraceCapture trace;
    auto outer = std::make_shared<DisplayObjectContainer>();
    auto inner = std::make_shared<DisplayObjectContainer>();
    outer->addChild(inner);
    // The outer box already holds the inner one, so this would close a loop that any walk up or
    // down the tree could never leave. It is refused with a trace line, and the tree stays as it
    // was.
    inner->addChild(outer);
    inner->addChild(inner);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_TRUE(trace.contains("ancestor"));
}

// The position says where the pivot lands in the parent. A local point is taken relative to the
// pivot, scaled, rotated and then moved to x, y.
struct BoundsCase {
    const char* what;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rectangle expected;
};

class DisplayBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(DisplayBounds, InParentSpace) {
    const BoundsCase& c = GetParam();
    auto parent = std::make_shared<DisplayObjectContainer>();
    auto q = quad(100, 50);
    parent->addChild(q);
    q->setX(c.x), q->setY(c.y), q->setPivotX(c.pivotX), q->setPivotY(c.pivotY);
    q->setScaleX(c.scaleX), q->setScaleY(c.scaleY), q->setRotation(c.rotation);
    Rectangle r = q->bounds();
    // Compared with a tolerance because the sine and cosine of these angles are not exact in
    // floating point.
    EXPECT_NEAR(r.x, c.expected.x, 1e-9) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-9) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 1e-9) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 1e-9) << c.what;
    // The width is that of the bounds in the parent, not of the unturned shape: after a quarter
    // turn a quad 100 wide reports 50.
    EXPECT_NEAR(q->width(), c.expected.width, 1e-9) << c.what;
}

// A quarter turn sends (x, y) to (-y, x), so 100 by 50 spans x from -50 to 0 and y from 0 to 100.
// Scaled by 2 and turned an eighth, 200 by 100 spans (200 + 100) / sqrt(2) = 150 * sqrt(2) each
// way, and its left edge lies at -100 / sqrt(2).
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayBounds,
    testing::Values(BoundsCase{"plain", 10, 20, 0, 0, 1, 1, 0, {10, 20, 100, 50}},
                    BoundsCase{"pivot centred", 10, 20, 50, 25, 1, 1, 0, {-40, -5, 100, 50}},
                    BoundsCase{"scaled around pivot", 0, 0, 50, 25, 2, 0.5, 0, {-100, -12.5, 200, 25}},
                    BoundsCase{"negative scale mirrors", 0, 0, 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
                    BoundsCase{"quarter turn", 0, 0, 0, 0, 1, 1, std::numbers::pi / 2, {-50, 0, 50, 100}},
                    BoundsCase{"quarter turn about centre", 200, 100, 50, 25, 1, 1, std::numbers::pi / 2,
                               {175, 50, 50, 100}},
                    BoundsCase{"eighth turn scaled", 0, 0, 0, 0, 2, 2, std::numbers::pi / 4,
                               {-50 * std::sqrt(2.0), 0, 150 * std::sqrt(2.0), 150 * std::sqrt(2.0)}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(DisplayTree, BoundsInAnotherObjectsSpaceAndPointsRoundTrip) {
    auto stage = std::make_shared<Stage>(1024, 768);
    auto panel = std::make_shared<DisplayObjectContainer>();
    stage->addChild(panel);
    panel->setX(100), panel->setY(50), panel->setScale(2);
    auto q = quad(10, 10);
    panel->addChild(q);
    q->setX(5);
    // The quad's x of 5 passes through the panel: 100 + 2 * 5 = 110, and its size doubles to 20.
    EXPECT_EQ(q->getBounds(stage.get()), (Rectangle{110, 50, 20, 20}));
    // In its own space the panel's position and scale do not count, which leaves just the child's
    // rectangle.
    EXPECT_EQ(panel->getBounds(panel.get()), (Rectangle{5, 0, 10, 10}));
    // An empty container is a point at its origin.
    auto empty = std::make_shared<DisplayObjectContainer>();
    panel->addChild(empty);
    empty->setX(-3);
    // The origin still goes through the panel: 100 + 2 * -3 = 94.
    EXPECT_EQ(empty->getBounds(stage.get()), (Rectangle{94, 50, 0, 0}));
    // The point is moved by the quad and then by the panel: 100 + 2 * (5 + 1) = 112 and 50 + 2 * 2
    // = 54.
    auto g = q->localToGlobal({1, 2});
    EXPECT_DOUBLE_EQ(g.x, 112);
    EXPECT_DOUBLE_EQ(g.y, 54);
    auto back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 2, 1e-12);
}

TEST(DisplayTree, SetWidthScalesToTheAskedSize) {
    auto q = quad(40, 20);
    // The size is reached by changing the scale: 100 / 40 = 2.5. The height below works alike, 10
    // / 20 = 0.5, and leaves the other axis alone.
    q->setWidth(100);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(q->width(), 100);
    q->setHeight(10);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.5);
}

struct HitCase {
    const char* what;
    bool topVisible, topTouchable, boxTouchable;
    const char* expected;  // name of the object hit
};

class DisplayHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(DisplayHitTest, TopMostVisibleTouchable) {
    const HitCase& c = GetParam();
    auto stage = std::make_shared<Stage>(200, 200);
    stage->setName("stage");
    auto box = std::make_shared<DisplayObjectContainer>();
    stage->addChild(box);
    auto bottom = quad(100, 100, "bottom");
    auto top = quad(100, 100, "top");
    // The top quad covers x from 50 to 150 and the bottom one from 0 to 100, so the point tested
    // at x = 75 lies in both.
    top->setX(50);
    box->addChild(bottom);
    box->addChild(top);
    top->setVisible(c.topVisible);
    top->setTouchable(c.topTouchable);
    box->setTouchable(c.boxTouchable);
    auto hit = stage->hitTest({75, 50});
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->name(), c.expected) << c.what;
}

// When nothing inside it can be hit, the stage itself is the answer. Turning off touch on the box
// therefore gives "stage", although both quads stay touchable.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayHitTest,
                         testing::Values(HitCase{"overlap takes the top", true, true, true, "top"},
                                         HitCase{"invisible is skipped", false, true, true, "bottom"},
                                         HitCase{"untouchable is skipped", true, false, true, "bottom"},
                                         HitCase{"untouchable container hides its subtree", true, true,
                                                 false, "stage"}),
                         [](const auto& info) { return caseName(info.param.what); });

TEST(DisplayTree, HitTestUsesRotatedShapeAndMissesOutside) {
    auto stage = std::make_shared<Stage>(400, 400);
    auto q = quad(100, 20, "bar");
    stage->addChild(q);
    // The bar turns about its centre at (200, 200), so it now covers x from 190 to 210 and y from
    // 150 to 250. Before the turn it reached x from 150 to 250, which is why (160, 200) would have
    // hit it.
    q->setPivotX(50), q->setPivotY(10), q->setX(200), q->setY(200), q->setRotation(std::numbers::pi / 2);
    EXPECT_EQ(stage->hitTest({200, 160})->name(), "bar");  // along the turned bar
    EXPECT_EQ(stage->hitTest({160, 200}), stage);          // where it lay before the turn
    // Outside its own 400 by 400 area the stage does not answer for itself, so callers must expect
    // null.
    EXPECT_EQ(stage->hitTest({500, 500}), nullptr);        // off the stage
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto box = std::make_shared<DisplayObjectContainer>();
    auto leaf = quad(1, 1);
    // The leaf joins the box while the box is off the stage, so its stage events can come only
    // from moving the box.
    box->addChild(leaf);
    int added = 0, removed = 0;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    // Only the box is added here and removed below; the leaf must hear of each exactly once
    // although its own parent never changes.
    stage->addChild(box);
    box->removeFromParent();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1);
}
