// Each answer mechanic played on a packaged level with the built art, every frame drawn twice:
// redrawing only what changed, as the window does, and whole. The two must show the same pixels
// through the switch to the level, the hand's demonstration, taps and drags, right and wrong
// answers, pops and the next question coming in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/AppFolders.h"
#include "engine/core/RandomSource.h"
#include "mechanics/DragPop.h"
#include "mechanics/LinePop.h"
#include "mechanics/Mcq.h"
#include "mechanics/SkipCounting.h"
#include "mechanics/Sorting.h"
#include "root/FWHandler.h"
#include "src/mechanics/MechanicLook.h"
#include "support/RedrawCheck.h"
#include "view/components/BubbleView.h"
#include "view/display/Assets.h"

namespace zumora::testing {
namespace {

class RedrawPixels : public MechanicLook {
protected:
    RedrawPixels() : MechanicLook(1024, 768) {
        engine::core::RandomSource::install(std::make_shared<engine::core::SeededRandom>(7));
    }

    // Plays the level's first questions: each of the first bubbles tapped, or dragged onto the
    // next one, with time between for the answer to show.
    template <typename V>
    void play(const std::string& levelFile, bool drags) {
        startWithBuiltArt();
        std::weak_ptr<V> shown;
        watch(shown);
        const std::string level = packagedLevel(levelFile);
        ASSERT_FALSE(level.empty());
        registerLevel(level);
        RedrawCheck check(runner);  // from the switch to the game screen on
        openGameScreen();
        runner.advance(2500);
        const double sx = runner.runtime().screenWidth() / runner.stage()->stageWidth();
        const double sy = runner.runtime().screenHeight() / runner.stage()->stageHeight();
        for (int round = 0; round < 2; ++round) {
            auto view = shown.lock();
            ASSERT_TRUE(view) << levelFile;
            auto bubbles = view->bubbles();
            ASSERT_FALSE(bubbles.empty()) << levelFile;
            for (std::size_t i = 0; i < 4 && i < bubbles.size(); ++i) {
                const auto at = bubbles[i]->localToGlobal({0, 0});
                if (drags) {
                    const auto to = bubbles[(i + 1) % bubbles.size()]->localToGlobal({0, 0});
                    runner.drag(at.x * sx, at.y * sy, to.x * sx, to.y * sy + 40, 6);
                } else {
                    runner.tap(at.x * sx, at.y * sy);
                }
                runner.advance(500);
            }
            runner.advance(2500);
        }
        EXPECT_GT(check.frames(), 100) << levelFile;
        EXPECT_GT(check.partFrames(), check.frames() / 3) << levelFile;
        EXPECT_EQ(check.differing(), 0) << levelFile << ": first at " << check.firstDifference();
    }
};

TEST_F(RedrawPixels, MultipleChoice) { play<Mcq>("Grade - 1/1.1.xml", false); }
TEST_F(RedrawPixels, Sorting) { play<Sorting>("Grade - 1/1.3.xml", false); }
TEST_F(RedrawPixels, SkipCounting) { play<SkipCounting>("Grade - 1/7.1.xml", false); }
TEST_F(RedrawPixels, NumberLine) { play<LinePop>("Grade - 1/8.1.xml", true); }
TEST_F(RedrawPixels, EqualPairs) { play<DragPop>("Grade - 1/9.1.xml", true); }

}  // namespace
}  // namespace zumora::testing
