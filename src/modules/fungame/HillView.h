#pragma once
#include <deque>
#include <memory>

#include "modules/fungame/HillChain.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame {

// The ceiling and floor of the corridor: two chains of six hill pieces each, tracked by the
// level (which recycles a piece one view width behind the hero and asks for the next), and
// the wall limits the hero may not pass at the look-ahead of this step.
class HillView {
public:
    // Builds both chains: six times a ceiling piece, then a floor piece.
    explicit HillView(const std::shared_ptr<GameState>& level);

    // Appends the next piece of the ceiling or the floor.
    void addUpHill();
    void addDownHill();
    // New wall limits at x (the hero's x plus its logical width).
    void update(double x);

    double upYLimit = 0;
    double downYLimit = 0;
    const std::deque<engine::gfx::Point>& upperPoints() const { return ceiling.outline(); }
    const std::deque<engine::gfx::Point>& lowerPoints() const { return floor.outline(); }
    double upHillBounds() const { return ceiling.bounds(); }
    double downHillBounds() const { return floor.bounds(); }

    // Pieces in a chain while the level recycles and adds them one for one.
    static inline constexpr int PIECES = 6;

private:
    void add(HillChain& chain);
    std::weak_ptr<GameState> level;
    HillChain ceiling{HillChain::Side::CEILING};
    HillChain floor{HillChain::Side::FLOOR};
};

}  // namespace zumora::fungame
