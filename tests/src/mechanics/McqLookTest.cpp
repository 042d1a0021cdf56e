#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/mechanics/MechanicLook.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "engine/core/AppFolders.h"
#include "root/FWHandler.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"
#include "mechanics/Mcq.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// Multiple choice drawn with the built art in every aspect class, mid-question: a row question
// (one colour, centred row under the panel) and a scattered one (colours by place, bobbing).
// In both every bubble is on the screen, apart from the others, its number whole and uncovered.
// The PNGs land in snapshots/mcq/WxH/ of the build folder, to be looked at.
class McqLook : public MechanicLook, public ::testing::WithParamInterface<Screen> {
protected:
    McqLook() : MechanicLook(GetParam().width, GetParam().height) {}
};

TEST_P(McqLook, RowAndScatteredQuestions) {
    const Screen size = GetParam();
    startWithBuiltArt();
    std::weak_ptr<Mcq> shown;
    watch(shown);
    auto items = testItems(2);
    items[0].answer = "5";
    items[0].bubbles = {"5", "4", "6", "7"};
    items[1].bubbles = {"3", "7", "1/2", "2+1", "12"};
    std::string xml = testLevel(items, "2");
    const std::string equivalent = "<mode>Equivalent</mode>";
    xml.replace(xml.find(equivalent), equivalent.size(), "<mode>Addition</mode><number>2,3</number>");
    openLevel(xml);

    const std::filesystem::path dir = testsupport::snapshotsDir("mcq") / size.size();
    std::filesystem::create_directories(dir);
    auto snap = [&](const std::string& name) { EXPECT_TRUE(runner.snapshot(dir / (name + ".png"))) << name; };
    runner.advance(1500);
    snap("1-row");
    {
        auto row = shown.lock();
        ASSERT_TRUE(row);
        auto bubbles = row->bubbles();
        ASSERT_EQ(bubbles.size(), 4u);
        expectBubblesOnStageAndApart(bubbles, *runner.stage(), "1-row");
        expectBubbleNumbersShown(runner, bubbles, "1-row");
        // One row, centred on the stage.
        double left = 1e9, right = -1e9;
        const double y = bubbles[0]->getBounds(runner.stage().get()).y;
        for (auto& b : bubbles) {
            const auto box = b->getBounds(runner.stage().get());
            // They bob a little as they wait.
            EXPECT_NEAR(box.y, y, box.height / 10) << "1-row: " << b->value().value_or("?") << " out of the row";
            left = std::min(left, box.x);
            right = std::max(right, box.right());
        }
        const double middle = runner.stage()->stageWidth() / 2;
        EXPECT_NEAR((left + right) / 2, middle, middle / 25) << "1-row: the row is off centre";
    }
    const double sx = size.width / runner.stage()->stageWidth();
    const double sy = size.height / runner.stage()->stageHeight();
    auto view = shown.lock();
    ASSERT_TRUE(view);
    auto bubbles = view->bubbles();
    ASSERT_EQ(bubbles.size(), 4u);
    for (auto& bubble : bubbles)
        if (bubble->result) runner.tap(bubble->point.x * sx, bubble->point.y * sy);
    runner.advance(2000);
    snap("2-scattered");
    view = shown.lock();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bubbles().size(), 5u);
    expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), "2-scattered");
    expectBubbleNumbersShown(runner, view->bubbles(), "2-scattered");
}

INSTANTIATE_TEST_SUITE_P(AspectClasses, McqLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
