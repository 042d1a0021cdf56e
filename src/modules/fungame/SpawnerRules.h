#pragma once
#include <string>
#include <vector>

namespace zumora::fungame {

// What the spawner's three ticks place and how its fish swim, each choice drawn from the
// game's random source (values from 0 to below 1). Positions are design coordinates; x grows
// without end to the right, y runs down from 0 at the top to 768.
struct SpawnerRules {
    static inline constexpr const char* COIN = "coin";
    static inline constexpr const char* SHIELD = "shield";
    static inline constexpr const char* MAGNET = "magnet";
    // The ticks' delays.
    static inline constexpr double ENEMY_DELAY_MS = 2000;
    static inline constexpr double FISH_DELAY_MS = 1800;
    static inline constexpr double COIN_DELAY_MS = 3000;
    // A tick that finds more tracked objects than this in the level adds nothing.
    static inline constexpr std::size_t FULL = 30;

    // One coin or power-up of a coin tick.
    struct Item {
        std::string name;
        double x = 0;
        double y = 0;
    };
    // A coin tick: a wobbling row of 3 to 8 coins 1100 to 1300 ahead of the hero, or, one
    // time in four, a single shield or magnet instead (even odds).
    static std::vector<Item> coinTick(double heroX);

    // The kind of a fish tick and of an enemy tick, with even odds.
    static std::string fishKind();
    static std::string enemyKind();
    // True for the swimming kinds ("enemyfish1" to "enemyfish5").
    static bool isFish(const std::string& kind);

    // Where an enemy of a kind stands: 2000 ahead of the hero; a fixed enemy near the ceiling
    // or the floor, tilted up by some degrees (negative rotation), drawn beneath the hills;
    // a fish about at the hero's height, drawn above the coins.
    struct Placement {
        double x = 0;
        double y = 0;
        double rotation = 0;  // degrees
        int group = 0;
    };
    static Placement placement(const std::string& kind, double heroX, double heroY);

    // A fish's horizontal velocity for this step (units a second, to the left), drawn anew
    // every step, and its bob for this step at clock time tMs (every fish of a kind bobs in
    // step).
    static double fishSpeed(const std::string& kind);
    static double fishBob(const std::string& kind, double tMs);
};

}  // namespace zumora::fungame
