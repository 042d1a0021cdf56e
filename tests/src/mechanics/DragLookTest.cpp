#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/mechanics/MechanicLook.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "root/FWHandler.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"
#include "mechanics/DragPop.h"
#include "mechanics/LinePop.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// The two drag mechanics drawn with the built art in every aspect class, mid-question: the
// number line with its ticks and ends, the hand carrying a bubble, a bubble dragged low with
// its ring, pinned labels (a pair of near ones pushed apart); the equal pairs scattered under
// their panel, the hand, a drag onto a twin, and the pairs left after a pop.
// Once the bubbles stand and after a pop, every bubble is on the screen and its number shows
// whole. The PNGs land in snapshots/linepop/WxH/ and snapshots/dragpop/WxH/ of the build folder.
class DragLook : public MechanicLook, public ::testing::WithParamInterface<Screen> {
protected:
    // The pictures are compared by eye and the drags aim at where bubbles stand: every run
    // places them alike (the run's own source is seeded by the system).
    DragLook() : MechanicLook(GetParam().width, GetParam().height) {
        engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
    }
    void startGame(const std::string& xml) {
        startWithBuiltArt();
        openLevel(xml);
    }
    std::filesystem::path folder(const std::string& mechanic) {
        auto dir = testsupport::snapshotsDir(mechanic) / GetParam().size();
        std::filesystem::create_directories(dir);
        return dir;
    }
    engine::gfx::Point at(const std::shared_ptr<BubbleView>& bubble) {
        return bubble->parent()->localToGlobal({bubble->x(), bubble->y()});
    }
    std::shared_ptr<BubbleView> bubbleOf(const MechanicView& view, const std::string& value) {
        for (auto& b : view.bubbles())
            if (b->value() == value) return b;
        return nullptr;
    }
};

TEST_P(DragLook, NumberLine) {
    std::weak_ptr<LinePop> shown;
    watch(shown);
    auto items = testItems(2, "LinePop");
    items[0].bubbles = {"4", "2+2", "?1,1,2?"};
    items[1].bubbles = {"4", "4.1"};
    std::string xml = testLevel(items, "2");
    const std::string bubbles = "<bubbles";
    auto first = xml.find(bubbles);
    xml.insert(first, "<endpts>0,10</endpts><fpos>0,4,10</fpos>");
    xml.insert(xml.find(bubbles, xml.find("<IID>2</IID>")), "<endpts>0,10</endpts><fpos></fpos>");
    startGame(xml);
    const auto dir = folder("linepop");
    auto snap = [&](const std::string& name) { EXPECT_TRUE(runner.snapshot(dir / (name + ".png"))) << name; };

    runner.advance(1500);
    auto view = shown.lock();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->bubbles().size(), 3u);
    expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), "1-line");
    expectBubbleNumbersShown(runner, view->bubbles(), "1-line");
    snap("1-line");
    runner.advance(2300);
    snap("2-hand");
    auto sum = bubbleOf(*view, "2+2");
    auto from = at(sum);
    runner.touch(engine::display::TouchPhase::BEGAN, from.x, from.y);
    runner.frame();
    auto zone = view->dropZone(4);
    ASSERT_TRUE(zone);
    const double low = starHelper::getYPos(650);
    runner.touch(engine::display::TouchPhase::MOVED, zone->x - starHelper::getXPos(60), low);
    runner.frame();
    snap("3-dragged-low");
    runner.touch(engine::display::TouchPhase::MOVED, zone->x, low);
    runner.frame();
    runner.touch(engine::display::TouchPhase::ENDED, zone->x, low);
    runner.frame();
    auto mixed = bubbleOf(*view, "?1,1,2?");
    auto mixedZone = view->dropZone(1.5);
    from = at(mixed);
    runner.drag(from.x, from.y, mixedZone->x, low, 6);
    runner.advance(300);
    snap("4-pinned-labels");
    from = at(bubbleOf(*view, "4"));
    runner.drag(from.x, from.y, zone->x, low, 6);
    runner.advance(2500);

    view = shown.lock();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->bubbles().size(), 2u);
    for (double value : {4.0, 4.1}) {
        auto bubble = bubbleOf(*view, value == 4 ? "4" : "4.1");
        auto place = view->dropZone(value);
        from = at(bubble);
        runner.drag(from.x, from.y, place->x + place->width / 2, low, 6);
    }
    runner.advance(300);
    snap("5-near-labels");
}

TEST_P(DragLook, EqualPairs) {
    std::weak_ptr<DragPop> shown;
    watch(shown);
    auto items = testItems(1, "DragPop");
    items[0].bubbles = {"0.1x0.1", "0.01", "3", "1+2", "5", "5", "2/4", "0.5"};
    startGame(testLevel(items, "1"));
    const auto dir = folder("dragpop");
    auto snap = [&](const std::string& name) { EXPECT_TRUE(runner.snapshot(dir / (name + ".png"))) << name; };

    runner.advance(1500);
    auto view = shown.lock();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->bubbles().size(), 8u);
    // The scatter lets a bubble stand up to a quarter past an edge; its number stays on the stage.
    expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), "1-pairs", 0.75);
    expectBubbleNumbersShown(runner, view->bubbles(), "1-pairs");
    snap("1-pairs");
    runner.advance(3300);
    snap("2-hand");
    auto three = bubbleOf(*view, "3");
    auto sum = bubbleOf(*view, "1+2");
    auto from = at(three), to = at(sum);
    runner.touch(engine::display::TouchPhase::BEGAN, from.x, from.y);
    runner.frame();
    runner.touch(engine::display::TouchPhase::MOVED, (from.x + to.x) / 2, (from.y + to.y) / 2);
    runner.frame();
    snap("3-dragging");
    runner.touch(engine::display::TouchPhase::MOVED, to.x, to.y);
    runner.frame();
    runner.touch(engine::display::TouchPhase::ENDED, to.x, to.y);
    runner.frame();
    runner.advance(100);
    snap("4-after-a-pair");
    EXPECT_EQ(view->bubbles().size(), 6u);
    expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), "4-after-a-pair", 0.75);
    expectBubbleNumbersShown(runner, view->bubbles(), "4-after-a-pair");
}

// Pairs written in words ("3 thousandths" beside "0.003") are the widest bubbles a packaged
// level scatters: a bubble may stand partly past an edge, but every word stands whole on the
// screen.
TEST_P(DragLook, WordPairsOfAPackagedLevel) {
    std::weak_ptr<DragPop> shown;
    watch(shown);
    const std::string level = packagedLevel("Grade - 5/1.1.xml");
    ASSERT_FALSE(level.empty());
    startGame(level);
    runner.advance(1500);
    auto view = shown.lock();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->bubbles().size(), 8u);
    EXPECT_TRUE(runner.snapshot(folder("dragpop") / "5-word-pairs.png"));
    expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), "5-word-pairs", 0.75);
    expectBubbleNumbersShown(runner, view->bubbles(), "5-word-pairs");
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, DragLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
