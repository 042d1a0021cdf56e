#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SideGameScene.h"
#include "modules/fungame/FlyingHeroSprite.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame::testing {

// A level with the hero in it, as a run builds it: the hero at (166, 320) in group 5 with
// the hero atlas's animations, a current player with a stored boost count, and recorders of
// what the hero tells its level. steps() moves the clocks, the plain timers and the level on
// by 60 Hz logic steps.
class HeroWorld : public SideGameScene {
protected:
    void SetUp() override;
    void TearDown() override;
    void steps(int count);
    // A new hero in place of the one there (its recorders wired again).
    void makeHero();
    // An object of the level's tracked table: a coin, a power-up or an enemy, at a point.
    std::shared_ptr<GameObject> place(const std::string& name, double x, double y);
    // The current player's stored boosts.
    void storeBoosts(long long count);

    std::filesystem::path data;
    std::shared_ptr<GameState> level;
    std::shared_ptr<FlyingHeroSprite> hero;
    int points = 0;
    int falls = 0;
    std::vector<std::string> bars;        // "shield 7.5"
    std::vector<bool> buttonTouchable;    // what the boost button was told, in order
};

}  // namespace zumora::fungame::testing
