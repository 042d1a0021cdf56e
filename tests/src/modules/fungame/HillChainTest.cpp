#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "modules/fungame/HillChain.h"

using zumora::fungame::HillChain;
using Side = HillChain::Side;

namespace {

// The hill pictures as the level atlas draws them.
const std::map<std::string, engine::gfx::Point> kArtSizes = {
    {"hill10000", {900, 360}}, {"hill20000", {600, 170}}, {"hill30000", {900, 320}}, {"hill40000", {600, 150}}};

HillChain::SizeOf sizes(const std::map<std::string, engine::gfx::Point>& table = kArtSizes) {
    return [table](const std::string& picture) { return table.at(picture); };
}

// The chain's pattern, from its second entry round to its first: the position advances before
// it is read, so the first entry comes only after a wrap.
TEST(HillChain, PiecesFollowThePatternFromItsSecondEntryAndWrap) {
    for (Side side : {Side::CEILING, Side::FLOOR}) {
        HillChain chain(side);
        const auto& pattern = HillChain::pattern(side);
        std::vector<int> types, expected;
        for (std::size_t i = 0; i < 2 * pattern.size(); ++i) {
            types.push_back(chain.next(sizes()).type);
            expected.push_back(pattern[(i + 1) % pattern.size()]);
        }
        EXPECT_EQ(types, expected);
    }
    EXPECT_EQ(HillChain::pattern(Side::CEILING).size(), 20u);
    EXPECT_EQ(HillChain::pattern(Side::FLOOR).size(), 21u);
}

TEST(HillChain, PiecesArePlacedEndToEndWithTheirOverlap) {
    struct Case {
        Side side;
        const char* name;
        const char* firstPicture;
        double firstY;
        double overlap;
    };
    for (const Case& c : {Case{Side::CEILING, "upHill", "hill40000", -3, 2}, Case{Side::FLOOR, "downHill", "hill20000", 602, 1.4}}) {
        HillChain chain(c.side);
        auto first = chain.next(sizes());
        EXPECT_EQ(first.name, c.name);
        EXPECT_EQ(first.picture, c.firstPicture);
        EXPECT_EQ(first.type, 2);
        EXPECT_DOUBLE_EQ(first.x, 0);
        EXPECT_DOUBLE_EQ(first.y, c.firstY);
        double expectedX = 600 - c.overlap;
        for (int i = 0; i < 8; ++i) {
            auto piece = chain.next(sizes());
            EXPECT_NEAR(piece.x, expectedX, 1e-9) << c.name << " piece " << i + 1;
            expectedX += kArtSizes.at(piece.picture).x - c.overlap;
        }
        EXPECT_NEAR(chain.bounds(), expectedX, 1e-9);
    }
}

// The three wall points of each kind of piece, laid at x 0 (type 2) and after it (type 1).
TEST(HillChain, EachPieceAddsItsThreeWallPoints) {
    struct Case {
        Side side;
        std::vector<engine::gfx::Point> points;
    };
    const Case cases[] = {
        // ceiling: flat 600 x 150 at y -3, then a bulge 900 x 320 at x 598
        {Side::CEILING, {{60, 97}, {300, 97}, {540, 97}, {848, 130}, {1048, 270}, {1208, 130}}},
        // floor: flat 600 x 170 at y 602, then flat again (pattern 1, 2, 2), x 598.6
        {Side::FLOOR, {{60, 612}, {300, 612}, {540, 612}, {658.6, 612}, {898.6, 612}, {1138.6, 612}}},
    };
    for (const Case& c : cases) {
        HillChain chain(c.side);
        chain.next(sizes());
        chain.next(sizes());
        ASSERT_EQ(chain.outline().size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(chain.outline()[i].x, c.points[i].x, 1e-9) << i;
            EXPECT_NEAR(chain.outline()[i].y, c.points[i].y, 1e-9) << i;
        }
    }
    // The floor's bulge: a type-1 piece (the floor's fifth) at y 415.
    HillChain floor(Side::FLOOR);
    HillChain::Piece bulge;
    while ((bulge = floor.next(sizes())).type != 1) {}
    const auto& o = floor.outline();
    const auto* p = &o[o.size() - 3];
    EXPECT_DOUBLE_EQ(p[0].x, bulge.x + 250);
    EXPECT_DOUBLE_EQ(p[0].y, 415 + 180 - 10);
    EXPECT_DOUBLE_EQ(p[1].x, bulge.x + 450);
    EXPECT_DOUBLE_EQ(p[1].y, 405);
    EXPECT_DOUBLE_EQ(p[2].x, bulge.x + 610);
    EXPECT_DOUBLE_EQ(p[2].y, 415 + 180 - 20);
}

// The ceiling of the example above: 97 flat to x 540, then down to the bulge's 270 at x 1048.
TEST(HillChain, TheLimitFollowsTheSegmentThatSpansTheLookAhead) {
    struct Case {
        double x;
        double limit;
        double frontX;  // the outline's first point afterwards
    };
    const Case cases[] = {
        {0, 97, 60},             // before the first point: the first segment, extended
        {200, 97, 60},           // on the flat stretch
        {540, 97, 300},          // exactly on a point: the segment that ends there
        {694, 97 + 33 * 0.5, 540},  // half way down from the flat to the bulge's flank
        {948, 200, 848},         // between the flank and the crest
        {1048, 270, 848},        // on the crest
        {1128, 200, 1048},       // back up the other flank
        {1300, 130 - 140.0 / 160 * 92, 1048},  // beyond the last point: the last segment, extended
    };
    HillChain chain(Side::CEILING);
    chain.next(sizes());
    chain.next(sizes());
    for (const Case& c : cases) {
        EXPECT_NEAR(chain.limitAt(c.x), c.limit, 1e-9) << c.x;
        EXPECT_DOUBLE_EQ(chain.outline().front().x, c.frontX) << c.x;
        EXPECT_GE(chain.outline().size(), 2u) << c.x;
    }
}

// A flat piece exactly 120 wide puts its three points on one x: the segment is vertical.
TEST(HillChain, AVerticalSegmentTakesItsFirstPointInsteadOfNaN) {
    auto narrow = kArtSizes;
    narrow["hill40000"] = {120, 150};
    HillChain chain(Side::CEILING);
    chain.next(sizes(narrow));
    ASSERT_DOUBLE_EQ(chain.outline()[0].x, chain.outline()[1].x);
    for (double x : {0.0, 60.0, 100.0}) {
        double limit = chain.limitAt(x);
        EXPECT_FALSE(std::isnan(limit)) << x;
        EXPECT_DOUBLE_EQ(limit, 97) << x;
    }
}

TEST(HillChain, BeyondTheLastPieceTheLastSegmentStaysAndNoPieceGivesZero) {
    HillChain empty(Side::FLOOR);
    EXPECT_DOUBLE_EQ(empty.limitAt(100), 0);
    HillChain chain(Side::FLOOR);
    chain.next(sizes());
    EXPECT_DOUBLE_EQ(chain.limitAt(5000), 612);
    EXPECT_EQ(chain.outline().size(), 2u);  // the last point and the one before it stay
}

}  // namespace
