#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/AppFolders.h"
#include "root/FWHandler.h"
#include "view/components/InstructionScreen.h"
#include "src/mechanics/MechanicLook.h"
#include "support/ScreenClasses.h"
#include "support/OutputDirs.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"
#include "mechanics/SkipCounting.h"
#include "mechanics/Sorting.h"

namespace zumora::testing {
namespace {

using Screen = testsupport::AspectClass;

// Skip counting and sorting drawn with the built art in every aspect class, from packaged
// levels: the first question with the hand, then after a few right taps; in both every bubble
// is on the screen, apart from the others, its number whole and uncovered. The PNGs land in
// snapshots/<name>/WxH/ of the build folder, to be looked at.
class TapMechanicsLook : public MechanicLook, public ::testing::WithParamInterface<Screen> {
protected:
    TapMechanicsLook() : MechanicLook(GetParam().width, GetParam().height) {}

    // Plays the level's first question: a snapshot with the hand, `taps` right taps (in
    // ascending order when `ascending`), a second snapshot.
    // The hand points at its bubble from beside it and hides no bubble's number: no bubble's
    // middle lies under it, and its fingertip reaches the bubble it shows.
    void expectHandBesideItsNumber(const std::vector<std::shared_ptr<BubbleView>>& bubbles) {
        auto hand = InstructionScreen::hand();
        ASSERT_TRUE(hand && hand->stage());
        // The finger as drawn: the picture's frame has clear margins around it.
        const auto& picture = *hand->texture();
        engine::gfx::Rectangle box{1e9, 1e9, 0, 0};
        double right = -1e9, bottom = -1e9;
        for (double cx : {picture.offsetX(), picture.offsetX() + picture.sourceRegion().width})
            for (double cy : {picture.offsetY(), picture.offsetY() + picture.sourceRegion().height}) {
                const auto p = hand->localToGlobal({cx, cy});
                box.x = std::min(box.x, p.x), box.y = std::min(box.y, p.y);
                right = std::max(right, p.x), bottom = std::max(bottom, p.y);
            }
        box.width = right - box.x;
        box.height = bottom - box.y;
        std::shared_ptr<BubbleView> target;
        for (const auto& b : bubbles) {
            const auto at = b->localToGlobal({0, 0});
            const auto round = b->getBounds(runner.stage().get());
            // Its number: the middle of the bubble and a band of the text's half height.
            const double half = round.height * 0.1;
            const bool hidden = at.x >= box.x && at.x <= box.x + box.width && at.y + half >= box.y &&
                                at.y - half <= box.y + box.height;
            EXPECT_FALSE(hidden) << "the hand hides " << *b->value() << " at " << at.x << "," << at.y << " band " << half << " hand " << box.x << "," << box.y << " " << box.width << "x" << box.height;
            const double tip = box.x + box.width;
            if (b->result && tip >= round.x && tip <= at.x && box.y < round.y + round.height && box.y + box.height > round.y)
                target = b;
        }
        EXPECT_TRUE(target) << "the fingertip reaches no right bubble";
    }

    template <typename V>
    void look(const std::string& name, const std::string& levelFile, int taps, bool ascending,
              bool handBeside = false) {
        const Screen size = GetParam();
        startWithBuiltArt();
        std::weak_ptr<V> shown;
        watch(shown);
        const std::string level = packagedLevel(levelFile);
        ASSERT_FALSE(level.empty());
        openLevel(level);

        const std::filesystem::path dir = testsupport::snapshotsDir(name) / size.size();
        std::filesystem::create_directories(dir);
        auto snap = [&](const std::string& name) { EXPECT_TRUE(runner.snapshot(dir / (name + ".png"))) << name; };
        runner.advance(2500);
        snap("1-hand");
        auto view = shown.lock();
        ASSERT_TRUE(view);
        expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), name + " 1-hand");
        expectBubbleNumbersShown(runner, view->bubbles(), name + " 1-hand");
        if (handBeside) expectHandBesideItsNumber(view->bubbles());
        auto order = view->bubbles();
        if (ascending)
            std::ranges::stable_sort(order, [](const auto& a, const auto& b) {
                return Sorting::readValue(*a->value()) < Sorting::readValue(*b->value());
            });
        else std::erase_if(order, [](const auto& b) { return !b->result; });
        const double sx = size.width / runner.stage()->stageWidth();
        const double sy = size.height / runner.stage()->stageHeight();
        for (int i = 0; i < taps && i < int(order.size()); ++i) {
            const auto at = order[std::size_t(i)]->localToGlobal({0, 0});
            runner.tap(at.x * sx, at.y * sy);
            runner.advance(100);
        }
        snap("2-played");
        view = shown.lock();
        ASSERT_TRUE(view);
        expectBubblesOnStageAndApart(view->bubbles(), *runner.stage(), name + " 2-played");
        expectBubbleNumbersShown(runner, view->bubbles(), name + " 2-played");
    }
};

TEST_P(TapMechanicsLook, SkipCountingGrid) { look<SkipCounting>("skipcounting", "Grade - 1/7.1.xml", 3, false); }
// Its right bubbles lie anywhere in the grid, so the hand stands between two bubbles' numbers.
TEST_P(TapMechanicsLook, RegressionPrimeGridHandBesideItsNumber) {
    look<SkipCounting>("primegrid", "Grade - 4/6.5.xml", 2, false, true);
}
TEST_P(TapMechanicsLook, SortingScattered) { look<Sorting>("sorting", "Grade - 1/1.3.xml", 2, true); }
TEST_P(TapMechanicsLook, SortingFractions) { look<Sorting>("sorting-fractions", "Grade - 3/7.7.xml", 1, true); }

INSTANTIATE_TEST_SUITE_P(AspectClasses, TapMechanicsLook, ::testing::ValuesIn(testsupport::ASPECT_CLASSES),
                         testsupport::aspectClassName);

}  // namespace
}  // namespace zumora::testing
