/*
 * Feeds the level with pickups and enemies on three independent timers. A tick checks that the
 * level is alive and has room, lets SpawnerRules choose what to place and where from the hero's
 * position, and hands the finished objects to the level's track(). The level is held weakly, so
 * the spawner does not keep it alive.
 */
#include "modules/fungame/ObjectView.h"

#include "modules/fungame/Assets.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/EnemyPlatform.h"

namespace zumora::fungame {

namespace {
// Draw groups: coins and power-ups above the hills, fish above the coins.
constexpr int PICKUP_GROUP = 3;
// The fish's frame rate.
constexpr double FISH_FPS = 10;
}  // namespace

// life is declared before the timers, so it exists when they are built on it; they start only once
// all of them are made.
ObjectView::ObjectView(const std::shared_ptr<GameState>& level)
    : level(level),
      enemyTimer(life, SpawnerRules::ENEMY_DELAY_MS, 0, [this] { addEnemy(); }),
      fishTimer(life, SpawnerRules::FISH_DELAY_MS, 0, [this] { addFish(); }),
      coinTimer(life, SpawnerRules::COIN_DELAY_MS, 0, [this] { addCoin(); }) {
    activate();
}

void ObjectView::activate() {
    for (auto* timer : {&enemyTimer, &fishTimer, &coinTimer}) timer->start();
}

void ObjectView::deactivate() {
    for (auto* timer : {&enemyTimer, &fishTimer, &coinTimer}) timer->stop();
}

void ObjectView::remove() {
    for (auto* timer : {&enemyTimer, &fishTimer, &coinTimer}) timer->destroy();
}

std::shared_ptr<GameObject> ObjectView::hero() const {
    auto l = level.lock();
    return l ? l->getObjectByName("hero") : nullptr;
}

std::shared_ptr<GameState> ObjectView::roomyLevel() const {
    auto l = level.lock();
    // The test is strict: a table holding exactly FULL objects still admits a tick, and a coin
    // tick then adds its whole row without checking again.
    if (!l || l->destroyed() || l->wallHash().size() > SpawnerRules::FULL) return nullptr;
    return l;
}

void ObjectView::addCoin() {
    auto l = roomyLevel();
    auto h = hero();
    if (!l || !h) return;
    for (const auto& item : SpawnerRules::coinTick(h->x())) {
        auto picture = starHelper::getImage(item.name + "0000", Assets::LEVEL_ATLAS);
        auto object = std::make_shared<GameObject>(item.name, picture, item.x, item.y, PICKUP_GROUP);
        l->track(object);
    }
}

void ObjectView::addFish() {
    if (roomyLevel()) setEnemyPosition(SpawnerRules::fishKind());
}

void ObjectView::addEnemy() {
    if (roomyLevel()) setEnemyPosition(SpawnerRules::enemyKind());
}

// Does not test for room itself; the fish and enemy ticks do so before calling.
void ObjectView::setEnemyPosition(const std::string& kind) {
    auto l = level.lock();
    auto h = hero();
    if (!l || !h) return;
    std::shared_ptr<engine::display::DisplayObject> picture;
    if (SpawnerRules::isFish(kind)) {
        // Only fish are animated, with the kind as frame prefix; other kinds use it as the
        // picture's name.
        auto swim = starHelper::getAnimation(kind, Assets::LEVEL_ATLAS, FISH_FPS, true, true);
        swim->play();
        picture = swim;
    } else {
        picture = starHelper::getImage(kind, Assets::LEVEL_ATLAS);
    }
    auto at = SpawnerRules::placement(kind, h->x(), h->y());
    auto enemy = std::make_shared<EnemyPlatform>(kind, picture, at.x, at.y, at.group);
    enemy->setRotation(at.rotation);
    l->track(enemy);
}

}  // namespace zumora::fungame
