/*
 * Builds the level that the hero tests act on and takes it down again. The player and the stored
 * boosts are set first, then the hero is made and its calls are wired to counters and lists that
 * the tests read. Tests then place objects and move time on with steps().
 */
#include "HeroWorld.h"

#include <unistd.h>

#include "engine/core/AppFolders.h"
#include "engine/store/LocalStore.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/EnemyPlatform.h"
#include "modules/fungame/PlayerRecord.h"
#include "modules/fungame/SpawnerRules.h"

namespace zumora::fungame::testing {

using engine::anim::OwnedCall;

void HeroWorld::SetUp() {
    // The process id and test name keep tests running side by side out of each other's data.
    data = std::filesystem::temp_directory_path() /
           ("zumora-world-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data);
    engine::core::AppFolders::setData(data);
    SideGameScene::SetUp();
    Constants::CUR_PLAYER = Constants::PLAYER1 = "sid1";
    storeBoosts(5);
    level = std::make_shared<GameState>();
    makeHero();
}

void HeroWorld::makeHero() {
    // Tests may call this again midway. Destroying the old hero drops its pending timers, but
    // points, falls and the lists carry over, so a test resets those it compares.
    if (hero) hero->destroy();
    auto picture = std::make_shared<AnimationSequence>("hero", FlyingHeroSprite::heroAnimArr, "idle", 30);
    hero = FlyingHeroSprite::create("hero", picture, 166, 320, 5);
    level->add(hero);
    hero->onPause = OwnedCall<void()>::unowned([this] { ++falls; });
    hero->onPoint = OwnedCall<void()>::unowned([this] { ++points; });
    // std::to_string writes six decimals, so 7.5 seconds is recorded as "shield 7.500000".
    hero->onPowerBar = OwnedCall<void(const std::string&, double)>::unowned(
        [this](const std::string& power, double seconds) { bars.push_back(power + " " + std::to_string(seconds)); });
    hero->onBoostButton = OwnedCall<void(bool)>::unowned([this](bool on) { buttonTouchable.push_back(on); });
}

void HeroWorld::TearDown() {
    level->destroy();
    hero.reset();
    level.reset();
    SideGameScene::TearDown();
    engine::store::LocalStore::closeAll();
    std::filesystem::remove_all(data);
}

void HeroWorld::steps(int count) {
    for (int i = 0; i < count; ++i) {
        frames(1);
        level->update(1.0 / 60);
    }
}

std::shared_ptr<GameObject> HeroWorld::place(const std::string& name, double x, double y) {
    std::shared_ptr<GameObject> object;
    // Fish must be asked for first, since "enemyfish2" also contains "enemy" and would otherwise
    // get a still image. Enemy names such as "enemy30000" carry their frame digits already; "coin"
    // needs "0000" added.
    if (SpawnerRules::isFish(name))
        object = std::make_shared<EnemyPlatform>(name, starHelper::getAnimation(name, "level1_sp", 10), x, y, 4);
    else if (name.find("enemy") != std::string::npos)
        object = std::make_shared<EnemyPlatform>(name, starHelper::getImage(name, "level1_sp"), x, y);
    else
        object = std::make_shared<GameObject>(name, starHelper::getImage(name + "0000", "level1_sp"), x, y, 3);
    level->track(object);
    return object;
}

void HeroWorld::storeBoosts(long long count) {
    PlayerRecord record;
    record.playerid = Constants::CUR_PLAYER;
    record.boost = count;
    record.save();
}

}  // namespace zumora::fungame::testing
