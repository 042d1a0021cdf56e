/*
 * Checks how CustomShape places points, both at random in a box and from fixed patterns. Each test
 * installs a scoped random source first, seeded where only the rules of a layout matter and
 * scripted where exact draws or their count do. The random layouts go through expectLayout, except
 * where the box or the script calls for narrower checks, and a captured trace tells whether the
 * spacing can be demanded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "mechanics/CustomShape.h"

using zumora::CustomShape;

namespace {

// Requires n whole-numbered points, none beyond w or h and none in the corner where x < 70 and y <
// 300: (69, 299) fails, (70, 299) passes. Each pair is measured once, and only when spaced is
// true. The ASSERT ends this helper alone, not the calling test.
void expectLayout(const std::vector<CustomShape::Point>& points, std::size_t n, double w, double h, double minDistance,
                  bool spaced) {
    ASSERT_EQ(points.size(), n);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
        EXPECT_LE(p.x, w);
        EXPECT_LE(p.y, h);
        EXPECT_FALSE(p.x < 70 && p.y < 300) << p.x << "," << p.y;
        if (!spaced) continue;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(p.x - points[j].x, p.y - points[j].y), minDistance);
    }
}

TEST(RandomPoints, BonusRoundLayoutIsSpacedAndOutOfTheCorner) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(seed));
        engine::core::TraceCapture trace;
        auto points = CustomShape::randomPoints(15, 850, 400, 130);
        // A seed whose trace mentions randomPoints is excused from the spacing rule, but not from
        // the count, bounds and corner rules.
        expectLayout(points, 15, 850, 400, 130, !trace.contains("randomPoints"));
    }
}

TEST(RandomPoints, ZeroPointsIsEmptyAtOnce) {
    auto scripted = std::make_shared<engine::core::ScriptedRandom>(std::vector<double>{0.5});
    engine::core::ScopedRandom random(scripted);
    EXPECT_TRUE(CustomShape::randomPoints(0, 850, 400, 150).empty());
    EXPECT_EQ(scripted->draws(), 0u);
}

TEST(RandomPoints, ADistanceExactlyTheMinimumIsAccepted) {
    // Draws give (425, 200) and then (425 + 150, 200).
    auto scripted = std::make_shared<engine::core::ScriptedRandom>(
        std::vector<double>{424.5 / 850, 199.5 / 400, 574.5 / 850, 199.5 / 400});
    engine::core::ScopedRandom random(scripted);
    // Draws are used as x then y. Each aims half a unit below its target, so 424.5 becomes 425 and
    // 574.5 becomes 575. The points are then exactly 150 apart, and a strict comparison would
    // refuse the second.
    auto points = CustomShape::randomPoints(2, 850, 400, 150);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (CustomShape::Point{425, 200}));
    EXPECT_EQ(points[1], (CustomShape::Point{575, 200}));
}

// Twelve points 150 apart in 850 x 400 do not always fit, and a box cannot take more points
// than its area allows; both once hung the game in an endless draw loop.
TEST(RandomPoints, RegressionCrowdedBoxEndsWithNPointsAndLogs) {
    engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(7));
    engine::core::TraceCapture trace;
    // Thirty points cannot fit at this distance: discs of radius 75 around them cover about
    // 530,000, while the box widened by 75 on each side has 550,000, a density of 96% against the
    // 91% that equal discs can reach.
    auto points = CustomShape::randomPoints(30, 850, 400, 150);
    expectLayout(points, 30, 850, 400, 150, false);
    EXPECT_TRUE(trace.contains("randomPoints"));
}

TEST(RandomPoints, RegressionBoxThatIsAllCornerStillEnds) {
    engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(3));
    engine::core::TraceCapture trace;
    // A 60 x 200 box lies wholly inside the excluded corner, so no point can meet the rule. Only
    // the count is checked, as expectLayout would reject every point.
    auto points = CustomShape::randomPoints(3, 60, 200, 10);
    EXPECT_EQ(points.size(), 3u);
}

}  // namespace

namespace {

TEST(FixPositions, ThreeIsTheFixedTriangleAndStillDrawsTheShuffle) {
    auto scripted = std::make_shared<engine::core::ScriptedRandom>(std::vector<double>{0.3});
    engine::core::ScopedRandom random(scripted);
    auto points = CustomShape::getfixPositions(3);
    EXPECT_EQ(points, (std::vector<CustomShape::Point>{{325, 385}, {509, 495}, {323, 609}}));
    // The shuffle must use up draws even though the triangle is fixed; skipping it would shift
    // later draws from the same source.
    EXPECT_GT(scripted->draws(), 0u);
}

TEST(FixPositions, BelowNineTakesDistinctPatternPoints) {
    engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(11));
    EXPECT_TRUE(CustomShape::getfixPositions(0).empty());
    auto points = CustomShape::getfixPositions(5);
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool inPattern = false;
        // The two grid arrays are read in step, one x and one y per pattern point, so a mix of one
        // point's x with another's y does not count unless it is itself a pattern point.
        for (std::size_t k = 0; k < 9; ++k)
            inPattern |= points[i] == CustomShape::Point{CustomShape::gridXArr[k], CustomShape::gridYArr[k]};
        EXPECT_TRUE(inPattern);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(points[i], points[j]);
    }
}

TEST(FixPositions, BlocksForNineAndAbove) {
    engine::core::ScopedRandom random(std::make_shared<engine::core::SeededRandom>(1));
    auto nine = CustomShape::getfixPositions(9);
    ASSERT_EQ(nine.size(), 9u);
    // The block runs row by row in steps of 140: index 1 is one step right, index 3 starts the
    // second row, and the last is 360 + 280, 330 + 280.
    EXPECT_EQ(nine.front(), (CustomShape::Point{360, 330}));
    EXPECT_EQ(nine[1], (CustomShape::Point{500, 330}));
    EXPECT_EQ(nine[3], (CustomShape::Point{360, 470}));
    EXPECT_EQ(nine.back(), (CustomShape::Point{640, 610}));
    auto twelve = CustomShape::getfixPositions(12);
    ASSERT_EQ(twelve.size(), 12u);
    // From first to last is 280 across and 420 down, which at steps of 140 makes three columns and
    // four rows.
    EXPECT_EQ(twelve.front(), (CustomShape::Point{300, 270}));
    EXPECT_EQ(twelve.back(), (CustomShape::Point{580, 690}));
    // Kept as the game has always laid them out: the caller copes with the shortfall.
    EXPECT_EQ(CustomShape::getfixPositions(10).size(), 8u);
    // Callers must go by the size of the returned list, not by the number asked for: 13 gives 12
    // points, so an index of 12 would run past the end.
    EXPECT_EQ(CustomShape::getfixPositions(13).size(), 12u);
}

}  // namespace
