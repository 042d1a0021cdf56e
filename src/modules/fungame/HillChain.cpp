/*
 * Lays an endless row of hill pieces along the ceiling or floor and answers how far the wall
 * reaches at a given x. Each call to next() takes the following type of a repeating pattern,
 * places the piece against the one before and queues its three wall points. limitAt() consumes
 * that queue from the left and interpolates between the two points around x, so x should not go
 * backwards between calls.
 */
#include "modules/fungame/HillChain.h"

#include <array>

namespace zumora::fungame {

namespace {

// How a piece of one chain and type is laid: its picture and height, how far the next piece
// starts from its end (the overlap), and its three wall points from its position and size.
struct PieceType {
    const char* picture;
    double y0;
    double overlap;
    std::array<engine::gfx::Point, 3> (*wall)(double x0, double y0, double w, double h);
};

const PieceType& pieceType(HillChain::Side side, int type) {
    using P = std::array<engine::gfx::Point, 3>;
    static const PieceType ceiling[2] = {
        {"hill30000", 0, 2,
         [](double x0, double y0, double w, double h) {
             // The points must run left to right, as limitAt() stops dropping at the first one not
             // left of x. With these offsets the picture has to be wider than 580.
             return P{{{x0 + 250, y0 + h / 2 - 30}, {x0 + w / 2, y0 + h - 50}, {x0 + w - 290, y0 + h / 2 - 30}}};
         }},
        {"hill40000", -3, 2,
         [](double x0, double y0, double w, double h) {
             return P{{{x0 + 60, y0 + h - 50}, {x0 + w / 2, y0 + h - 50}, {x0 + w - 60, y0 + h - 50}}};
         }},
    };
    static const PieceType floor[2] = {
        {"hill10000", 415, 1.4,
         [](double x0, double y0, double w, double h) {
             return P{{{x0 + 250, y0 + h / 2 - 10}, {x0 + w / 2, y0 - 10}, {x0 + w - 290, y0 + h / 2 - 20}}};
         }},
        {"hill20000", 602, 1.4,
         [](double x0, double y0, double w, double) {
             return P{{{x0 + 60, y0 + 10}, {x0 + w / 2, y0 + 10}, {x0 + w - 60, y0 + 10}}};
         }},
    };
    const PieceType* table = side == HillChain::Side::CEILING ? ceiling : floor;
    return table[type == 1 ? 0 : 1];
}

}  // namespace

HillChain::HillChain(Side side) : chainSide(side) {}

const std::vector<int>& HillChain::pattern(Side side) {
    static const std::vector<int> ceiling = {1, 2, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 1, 1, 2, 1, 1, 2, 1, 1};
    static const std::vector<int> floor = {1, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1, 1, 2, 1, 1};
    return side == Side::CEILING ? ceiling : floor;
}

HillChain::Piece HillChain::next(const SizeOf& sizeOf) {
    const auto& types = pattern(chainSide);
    if (++position == int(types.size())) position = 0;
    int type = types[std::size_t(position)];
    const PieceType& kind = pieceType(chainSide, type);
    Piece piece{chainSide == Side::CEILING ? "upHill" : "downHill", type, kind.picture, nextStart, kind.y0};
    engine::gfx::Point size = sizeOf(piece.picture);
    // A ceiling piece at 0 that is 1000 wide puts the next start at 998, so neighbours overlap by
    // 2.
    nextStart = piece.x + size.x - kind.overlap;
    for (const auto& point : kind.wall(piece.x, piece.y, size.x, size.y)) points.push_back(point);
    return piece;
}

double HillChain::limitAt(double x) {
    bool dropped = false;
    engine::gfx::Point last;
    // At least one point stays in the queue, so the last known wall end is kept even when x has
    // passed it.
    while (points.size() >= 2 && points.front().x < x) {
        last = points.front();
        points.pop_front();
        dropped = true;
    }
    // The last point dropped is the left end of the segment holding x, so it goes back in front.
    if (dropped) points.push_front(last);
    if (points.empty()) return lastLimit;
    const engine::gfx::Point& a = points[0];
    // Two points at the same x would divide by zero below, so the first one's height is used.
    if (points.size() == 1 || points[1].x == a.x) return lastLimit = a.y;
    const engine::gfx::Point& b = points[1];
    // Between (250, 100) and (500, 300), x = 400 gives 100 + 200 * 150 / 250 = 220. Beyond the
    // final point the same slope simply carries on.
    return lastLimit = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace zumora::fungame
