#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"

#include "modules/fungame/PlayerRecord.h"

namespace zumora::fungame {

// One start of the side game, as far as the child's coins go: the two players' records, what
// a play and a boost cost, the best score, and what goes back to the host. Coins are only
// spent here (a play or a boost: 10 each); every change is in the store at once, and the
// host hears of it in "setProgress": after each payment and each new best score, after each
// crash, and once more on the way out when a player's coins or best score differ from what
// the host last heard, so nothing spent is given back and nothing is counted twice.
class Visit {
public:
    // Starts a visit: a new lifetime, and the side game's clocks and engine shell moved on by
    // the frames from now until the way out.
    static void begin();
    // The lifetime of the visit: everything the side game starts is tied to it, and it ends on
    // the way out, before the host takes its screen back.
    static engine::anim::Scope& scope();
    // The side game's tween clock (a level's hold pauses it) and its clock that no hold stops.
    // Both move only while a visit runs; the host's clock is never touched.
    static engine::anim::Juggler& clock();
    static engine::anim::Juggler& freeClock();

    // Sets up the ids and records from the host's player entries ({playername, playerid,
    // coins}; null for an absent player): player 2 first, then player 1. A known id keeps its
    // boosts, best score and tutorial flag; name and coins come from the host. The current
    // player is player 1 when present. False (logged) when no entry is usable.
    static bool setPlayerConfig(const nlohmann::json* player1, const nlohmann::json* player2);

    // The current player's record.
    static PlayerRecord current();
    // Pays 10 coins of the current player for a play; false (nothing changes) when the coins
    // do not cover it.
    static bool payForPlay();
    // Pays 10 coins for one more boost; false when the coins do not cover it.
    static bool payForBoost();
    // Uses one stored boost when the hero can take it: not hit, not boosting already, and at
    // least one stored. False when nothing was spent.
    static bool useBoost(bool heroHit, int heroBoost);
    // The boost button takes touches only while a boost is stored.
    static bool boostButtonTouchable();
    // A run's score becomes the current player's best when it is higher.
    static void updateBestScore(long long score);

    // After a crash: both records go to the host ("setProgress").
    static void handBackAfterCrash();
    // The way out (menu, background, a failed start): the assets are let go, "setProgress"
    // goes when something changed since the host last heard, everything the visit started
    // ends, then "onComplete"; after it the engine shell's state is destroyed and the shell
    // stopped. Once per start; later calls do nothing.
    static void close();
    // True from close until the next start.
    static bool closed();

    // Forgets the visit (tests).
    static void reset();

private:
    static void sendProgress();
};

}  // namespace zumora::fungame
