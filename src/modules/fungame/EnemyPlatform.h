#pragma once
#include <memory>
#include <string>

#include "modules/fungame/GameObject.h"

namespace zumora::fungame {

// An enemy of the side game, named by its kind: "enemy10000" to "enemy100000" stand still
// near the walls, "enemyfish1" to "enemyfish5" swim left towards the hero with a bob. A
// protected hero knocks an enemy away: it spins once and flies off below the screen, then
// leaves the level.
class EnemyPlatform : public GameObject {
public:
    // Seconds of the knock-away spin and flight.
    static inline constexpr double SPIN_SECONDS = 0.25;
    static inline constexpr double FLIGHT_SECONDS = 1;

    EnemyPlatform(std::string name, std::shared_ptr<engine::display::DisplayObject> view, double x = 0, double y = 0,
                  int group = 0);

    // A fish's step: moved by its velocity, then a new speed and its bob.
    void update(double dt) override;

    // Knocked away by a protected hero: a turn of 360 degrees over SPIN_SECONDS on the clock
    // no hold stops, and a flight along a curve through (x + 150, y - 150) to (x + 600, 1100),
    // turned along its path, over FLIGHT_SECONDS on the level's clock (a hold stops it); then
    // it is marked killed. Once only.
    void knockAway();
    bool knocked() const { return flying; }

protected:
    void placeView() override;

private:
    double spin = 0;  // degrees of the knock-away turn, on top of the path's direction
    bool flying = false;
};

}  // namespace zumora::fungame
