/*
 * Checks where bubbles are placed and how lists are shuffled. The row and grid tests compare fixed
 * coordinates for a given bubble count, while the scattered and moving tables come back in random
 * order. Shuffling draws from the source set by ScopedRandom, so one test scripts each pick and
 * another counts orders under a fixed seed.
 */
#include "maths/Random.h"

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using zumora::Random;
using Slot = zumora::Random::Slot;
using engine::core::ScopedRandom;
using engine::core::ScriptedRandom;
using engine::core::SeededRandom;

TEST(RandomSlots, RowIsCentredForFewBubbles) {
    // Neighbours stay 200 apart and a row of two or three starts further right. A single bubble is
    // the exception and takes 210, the first place of a full row.
    struct Case { std::size_t n; std::vector<double> xs; };
    const Case cases[] = {
        {4, {210, 410, 610, 810}}, {3, {305, 505, 705}}, {2, {410, 610}}, {1, {210}}, {0, {}},
    };
    for (const Case& c : cases) {
        std::vector<Slot> slots = Random::getMCQXYArray(c.n);
        ASSERT_EQ(slots.size(), c.xs.size()) << c.n;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].posX, c.xs[i]);
            EXPECT_EQ(slots[i].posY, 640);
        }
    }
}

TEST(RandomSlots, RowNeverGivesMoreThanItsFourSlots) {
    engine::core::TraceCapture trace;
    EXPECT_EQ(Random::getMCQXYArray(6).size(), 4u);
    EXPECT_TRUE(trace.contains("only 4 slots"));
}

TEST(RandomSlots, GridExamples) {
    std::vector<Slot> g16 = Random::getGridXYArray(16);
    ASSERT_EQ(g16.size(), 16u);
    // Slots run row by row, 140 apart: 16 gives four columns from 300 to 720, and index 4 opens
    // the second row at y 310.
    EXPECT_EQ(g16.front(), (Slot{300, 170}));
    EXPECT_EQ(g16.back(), (Slot{720, 590}));
    EXPECT_EQ(g16[4], (Slot{300, 310}));

    std::vector<Slot> g24 = Random::getGridXYArray(24);
    ASSERT_EQ(g24.size(), 24u);
    EXPECT_EQ(g24.front().posX, 180);
    EXPECT_EQ(g24[5].posX, 880);

    std::vector<Slot> g9 = Random::getGridXYArray(9);
    // The grid comes in full rows of four lines: 9 gives 3 x 4 = 12 slots and 6 gives 2 x 4 = 8,
    // so a caller has to expect more slots than it asked for.
    ASSERT_EQ(g9.size(), 12u);
    EXPECT_EQ(g9[0].posX, 405);
    EXPECT_EQ(g9[1].posX, 545);
    EXPECT_EQ(g9[2].posX, 685);

    std::vector<Slot> g6 = Random::getGridXYArray(6);
    ASSERT_EQ(g6.size(), 8u);
    for (std::size_t i = 0; i < g6.size(); ++i) EXPECT_EQ(g6[i].posX, i % 2 == 0 ? 450 : 590);
}

TEST(RandomSlots, ScatteredAndMovingAreShuffledTables) {
    ScopedRandom scoped(std::make_shared<SeededRandom>(3));
    std::vector<Slot> scattered = Random::getStaticShuffledXYArray();
    ASSERT_EQ(scattered.size(), 7u);
    // The order depends on the draws, so the slot is searched for instead of read at an index.
    EXPECT_NE(std::find(scattered.begin(), scattered.end(), Slot{323, 609}), scattered.end());
    std::vector<Slot> moving = Random::getMovingShuffledXYArray();
    ASSERT_EQ(moving.size(), 5u);
    for (const Slot& s : moving) EXPECT_TRUE(s.posY == 385 || s.posY == 479 || s.posY == 495 || s.posY == 481);
}

TEST(RandomShuffle, PicksFromWhatRemainsAndEmptiesTheList) {
    // r = 0.5 of 4 picks index 2, then of 3 index 1, then of 2 index 1, then index 0.
    ScopedRandom scoped(std::make_shared<ScriptedRandom>(std::vector<double>{0.5, 0.5, 0.5, 0.0}));
    // The picks are taken out of this very list, so a caller that needs it again has to pass a
    // copy.
    std::vector<int> list{10, 20, 30, 40};
    EXPECT_EQ(Random::shuffleArray(list), (std::vector<int>{30, 20, 40, 10}));
    EXPECT_TRUE(list.empty());
    std::vector<int> empty;
    EXPECT_TRUE(Random::shuffleArray(empty).empty());
}

TEST(RandomShuffle, EveryOrderIsEquallyLikely) {
    ScopedRandom scoped(std::make_shared<SeededRandom>(11));
    std::map<std::vector<int>, int> counts;
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) {
        // Rebuilt on each run, since the previous shuffle left its list empty.
        std::vector<int> list{1, 2, 3};
        ++counts[Random::shuffleArray(list)];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Three items have 3! = 6 orders. Over 60000 runs the share of one order varies by about
    // 0.0015, so a margin of 0.01 allows for chance but not for a clearly biased pick.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count / double(runs), 1.0 / 6, 0.01);
}
