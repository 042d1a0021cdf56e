#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/Quad.h"
#include "support/LookChecks.h"

namespace {

// The checks the look tests lean on must fail where a child would see a fault: a square drawn
// whole and alone passes; one past an edge, under another, or not drawn at all fails. On a
// screen of twice the design size too, where the pixels are read more sparsely.
TEST(LookChecks, FailWhereAChildWouldSeeTheFault) {
    struct Case {
        const char* name;
        double x, y;  // from the stage's left and top; below 0, from its right and bottom
        bool covered, visible;
        const char* fault;  // nullptr: the square shows whole
    };
    for (auto [w, h] : {std::pair{1024, 768}, {2048, 1536}})
        for (const Case& c : {Case{"whole", 100, 100, false, true, nullptr},
                              Case{"at the right edge but clear", -51, 100, false, true, nullptr},
                              Case{"past the right edge", -24, 100, false, true, "cut by the right edge"},
                              Case{"past the left edge", -20 - 1e6, 100, false, true, "cut by the left edge"},
                              Case{"past the top edge", 100, -20 - 1e6, false, true, "cut by the top edge"},
                              Case{"past the bottom edge", 100, -24, false, true, "cut by the bottom edge"},
                              Case{"under another", 100, 100, true, true, "hidden under what stands above it"},
                              Case{"hidden", 100, 100, false, false, "is not drawn"}}) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(w) + "x" + std::to_string(h));
            engine::app::HeadlessRunner runner(w, h);
            const double stageW = runner.stage()->stageWidth(), stageH = runner.stage()->stageHeight();
            auto place = [](double at, double size) { return at < -1e5 ? at + 1e6 : at < 0 ? size + at : at; };
            auto square = std::make_shared<engine::display::Quad>(50, 50, 0xFF3030);
            square->setX(place(c.x, stageW));
            square->setY(place(c.y, stageH));
            square->setVisible(c.visible);
            runner.stage()->addChild(square);
            auto cover = std::make_shared<engine::display::Quad>(40, 40, 0x3030FF);
            cover->setX(square->x() + 5);
            cover->setY(square->y() + 5);
            cover->setVisible(c.covered);
            runner.stage()->addChild(cover);
            if (c.fault) EXPECT_NONFATAL_FAILURE(testsupport::expectShownWhole(runner, *square, "the square"), c.fault);
            else testsupport::expectShownWhole(runner, *square, "the square");
            EXPECT_TRUE(square->visible() == c.visible && cover->visible() == c.covered) << "what was hidden is shown again";
        }
}

TEST(LookChecks, DrawnApartLooksAtThePixelsNotTheBoxes) {
    engine::app::HeadlessRunner runner(1024, 768);
    // Two squares whose boxes overlap, one drawn only in its clear-margined middle.
    auto left = std::make_shared<engine::display::Quad>(100, 100, 0xFF3030);
    auto right = std::make_shared<engine::display::DisplayObjectContainer>();
    auto margin = std::make_shared<engine::display::Quad>(100, 100, 0xFF3030);
    margin->setAlpha(0);
    auto middle = std::make_shared<engine::display::Quad>(40, 40, 0x30FF30);
    middle->setX(50);
    middle->setY(30);
    right->addChild(margin);
    right->addChild(middle);
    right->setX(60);
    left->setY(0);
    runner.stage()->addChild(left);
    runner.stage()->addChild(right);
    testsupport::expectDrawnApart(runner, {{"left", left}, {"right", right}}, "margins");
    // An L around the square's corner: their boxes overlap, no pixel does.
    auto ell = std::make_shared<engine::display::DisplayObjectContainer>();
    for (auto [x, y, w, h] : {std::array{110.0, 0.0, 50.0, 160.0}, {0.0, 110.0, 160.0, 50.0}}) {
        auto bar = std::make_shared<engine::display::Quad>(w, h, 0x3030FF);
        bar->setX(x);
        bar->setY(y);
        ell->addChild(bar);
    }
    right->setVisible(false);
    runner.stage()->addChild(ell);
    testsupport::expectDrawnApart(runner, {{"square", left}, {"L", ell}}, "corner");
    ell->setVisible(false);
    right->setVisible(true);
    middle->setX(20);
    EXPECT_NONFATAL_FAILURE(testsupport::expectDrawnApart(runner, {{"left", left}, {"right", right}}, "inks"),
                            "are drawn over each other");
}

}  // namespace
