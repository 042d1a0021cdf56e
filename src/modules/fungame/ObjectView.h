#pragma once
#include <memory>
#include <string>

#include "engine/anim/Scope.h"
#include "modules/fungame/Shell.h"
#include "modules/fungame/SpawnerRules.h"
#include "modules/fungame/TimerHelper.h"

namespace zumora::fungame {

// The spawner of a level: three repeating timers place rows of coins or a power-up, fixed
// enemies near the walls and fish swimming at the hero, ahead of the hero ("hero" of the
// level), each added to the level and its tracked-object table. A tick that finds the table
// fuller than SpawnerRules::FULL adds nothing.
class ObjectView {
public:
    static inline constexpr const char* COIN = SpawnerRules::COIN;
    static inline constexpr const char* SHIELD = SpawnerRules::SHIELD;
    static inline constexpr const char* MAGNET = SpawnerRules::MAGNET;

    // Makes the three timers and starts them.
    explicit ObjectView(const std::shared_ptr<GameState>& level);
    ObjectView(const ObjectView&) = delete;
    ObjectView& operator=(const ObjectView&) = delete;

    // Starts or stops all three timers.
    void activate();
    void deactivate();
    // Destroys the timers (they leave the timer registry); the spawner adds nothing more.
    void remove();

    // The ticks.
    void addCoin();
    void addFish();
    void addEnemy();
    // Makes an enemy of the kind and places it ahead of the hero.
    void setEnemyPosition(const std::string& kind);

private:
    std::shared_ptr<GameObject> hero() const;
    // The level, when it has room for more.
    std::shared_ptr<GameState> roomyLevel() const;

    std::weak_ptr<GameState> level;
    engine::anim::Scope life;
    TimerHelper enemyTimer;
    TimerHelper fishTimer;
    TimerHelper coinTimer;
};

}  // namespace zumora::fungame
