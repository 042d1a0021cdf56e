#include <gtest/gtest.h>

#include <memory>

#include "HeroWorld.h"
#include "modules/fungame/BackgroundView.h"
#include "modules/fungame/HillView.h"

namespace zumora::fungame::testing {
namespace {

using World = HeroWorld;

TEST_F(World, TheHillsStartWithSixPiecesAChainFromTheirPatternsSecondEntry) {
    HillView hills(level);
    ASSERT_EQ(level->wallHash().size(), 12u);
    int up = 0, down = 0;
    for (const auto& piece : level->wallHash()) {
        EXPECT_EQ(piece->group(), 1);
        EXPECT_FALSE(piece->touchable());
        EXPECT_FALSE(piece->updateCallEnabled);
        (piece->name() == "upHill" ? up : down) += 1;
    }
    EXPECT_EQ(up, 6);
    EXPECT_EQ(down, 6);
    const auto& first = level->wallHash()[0];
    const auto& second = level->wallHash()[1];
    EXPECT_EQ(first->name(), "upHill");
    EXPECT_DOUBLE_EQ(first->y(), -3);
    EXPECT_EQ(second->name(), "downHill");
    EXPECT_DOUBLE_EQ(second->y(), 602);
    // The next piece starts where the chain says, and the wall limits follow the hero.
    double next = hills.upHillBounds();
    hills.addUpHill();
    EXPECT_DOUBLE_EQ(level->wallHash().back()->x(), next);
    hills.update(166 + 30);
    EXPECT_DOUBLE_EQ(hills.upYLimit, 97);
    EXPECT_DOUBLE_EQ(hills.downYLimit, 612);
    // The corridor stays open along the chains as drawn: the ceiling above the floor.
    for (double x = 200; x < 3000; x += 10) {
        hills.update(x);
        EXPECT_LT(hills.upYLimit + 100, hills.downYLimit) << x;
    }
}

// The two copies leapfrog: the one the hero passed by 1.2 of the picture's width moves two
// widths on, one copy a step.
TEST_F(World, TheBackgroundLeapfrogsItsTwoCopies) {
    auto backdrop = std::make_shared<BackgroundView>(level);
    const auto& copies = backdrop->copies();
    double w = copies[0]->view()->width();
    EXPECT_DOUBLE_EQ(copies[0]->x(), 0);
    EXPECT_DOUBLE_EQ(copies[1]->x(), w);
    EXPECT_EQ(copies[0]->group(), 0);
    EXPECT_EQ(copies[0]->name(), "sandBG");
    struct Step {
        double heroX;
        double first, second;
    };
    const Step walk[] = {
        {1.2 * w, 0, w},
        {1.2 * w + 1, 2 * w, w},
        {2.2 * w + 1, 2 * w, 3 * w},
        {3.2 * w + 1, 4 * w, 3 * w},
    };
    for (const Step& s : walk) {
        backdrop->update(s.heroX);
        EXPECT_DOUBLE_EQ(copies[0]->x(), s.first) << s.heroX;
        EXPECT_DOUBLE_EQ(copies[1]->x(), s.second) << s.heroX;
    }
    backdrop->remove();
    steps(1);
    EXPECT_TRUE(copies[0]->destroyed());
    EXPECT_TRUE(copies[1]->destroyed());
}

}  // namespace
}  // namespace zumora::fungame::testing
