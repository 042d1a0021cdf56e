/*
 * Draws at random what appears ahead of the hero and where, and gives the fish their speed and
 * bobbing. Only coinTick returns finished items; for enemies a kind is picked first and then
 * passed to the other functions, which choose their ranges by its name. The random numbers come
 * from one source in call order, so adding or moving a draw changes what later ones give.
 */
#include "modules/fungame/SpawnerRules.h"

#include <array>
#include <cmath>

#include "engine/core/RandomSource.h"

namespace zumora::fungame {

namespace {

double draw() { return engine::core::RandomSource::current().next(); }

template <std::size_t N>
std::string pick(const std::array<const char*, N>& kinds) {
    // A draw of 0.6 over 4 kinds gives 2.4, so index 2; a draw of 1 would give 4 and is held to
    // the last index.
    auto at = std::size_t(draw() * double(N));
    return kinds[at < N ? at : N - 1];
}

}  // namespace

std::vector<SpawnerRules::Item> SpawnerRules::coinTick(double heroX) {
    // For draws from 0 up to but not including 1 this is 3 to 8 coins. A quarter of the ticks
    // replace the row with a single power, shield or magnet equally often.
    int n = 3 + int(draw() * 6);
    double x0 = heroX + 1100 + draw() * 200;
    std::string name = COIN;
    if (draw() > 0.75) {
        name = draw() > 0.5 ? SHIELD : MAGNET;
        n = 1;
    }
    double y0 = 300 + draw() * 250;
    std::vector<Item> row;
    for (int i = 0; i < n; ++i) {
        double x = x0 + 70 * i;
        // The cosine takes x in radians. A step of 70 is 11 full turns and about 0.89 more, so the
        // row waves gently, about 7 coins to a wave, within 50 of y0.
        row.push_back({name, x, y0 + 50 * std::cos(x)});
    }
    return row;
}

std::string SpawnerRules::fishKind() {
    return pick(std::array{"enemyfish2", "enemyfish3", "enemyfish4", "enemyfish5"});
}

std::string SpawnerRules::enemyKind() {
    return pick(std::array{"enemy10000", "enemy20000", "enemy30000", "enemy40000", "enemy50000", "enemy70000",
                           "enemy80000", "enemy90000", "enemy100000"});
}

bool SpawnerRules::isFish(const std::string& kind) { return kind.find("enemyfish") != std::string::npos; }

SpawnerRules::Placement SpawnerRules::placement(const std::string& kind, double heroX, double heroY) {
    Placement at;
    at.x = heroX + 2000;
    bool fish = isFish(kind);
    at.group = fish ? 4 : 0;
    // The base lies in 70 to 220 or 530 to 630, so 500 splits the two bands cleanly. It is drawn
    // for fish as well, though their height comes from heroY.
    double base = draw() < 0.5 ? 70 + draw() * 150 : 530 + draw() * 100;
    bool low = base > 500;
    if (fish) {
        at.y = heroY - 25 + draw() * 50;
    } else if (kind == "enemy10000") {
        at.rotation = -(10 + draw() * 30);
        at.y = low ? base + 70 : base - 70;
    } else if (kind == "enemy20000") {
        at.rotation = -(10 + draw() * 30);
        at.y = base;
    } else if (kind == "enemy30000") {
        at.rotation = -(10 + draw() * 10);
        at.y = low ? base + 70 : base - 100;
    } else if (kind == "enemy50000") {
        at.y = low ? base + 40 : base - 100;
    } else {
        // The remaining kinds leave the base unused and draw a height of their own, -50 to 100 or
        // 550 to 650.
        at.rotation = -(10 + draw() * 20);
        at.y = draw() < 0.5 ? -50 + draw() * 150 : 550 + draw() * 100;
    }
    return at;
}

double SpawnerRules::fishSpeed(const std::string& kind) {
    if (kind == "enemyfish2") return -(10 + draw() * 50);
    if (kind == "enemyfish3" || kind == "enemyfish4") return -(60 + draw() * 50);
    return -(100 + draw() * 50);
}

double SpawnerRules::fishBob(const std::string& kind, double tMs) {
    // The time is in milliseconds, so this swing of 10 each way repeats about every 4.2 seconds;
    // the others take about 3.1.
    if (kind == "enemyfish2") return 10 * std::sin(tMs * 0.0015);
    if (kind == "enemyfish3" || kind == "enemyfish4") return std::cos(tMs * 0.002);
    return 2 * std::cos(tMs * 0.002);
}

}  // namespace zumora::fungame
