#pragma once
#include "engine/mvc/Proxy.h"
#include "engine/core/RunState.h"

namespace zumora {

// The coins earned in the current play of a level and the play's stars. Stars are not
// derived from coins but from the level's right pops: the share of needed right pops that
// were counted, or under the adaptive order the right answers at each difficulty.
class ScoreProxy : public engine::mvc::Proxy {
public:
    static inline constexpr const char* NAME = "ScoreProxy";

    // Coins earned in the current play, bonus-round coins included.
    static inline double score = 0;
    // The last right-pop ratio; the score screen blends it into the level's stored score.
    static inline double curScore = 0;

    ScoreProxy();

    // Adds the coins, recounts the stars and returns the new score.
    double IncScore(double coins = 1);
    // Recounts the play's stars (starCount of AppConstants); the argument plays no part.
    void updateStars(double score);
    // A new play of the level: no coins yet.
    void resetScore();

    // A level was (re)built: its stars and ratio start from nothing, never from the play before.
    static void clearPlay();
    // No coins and no ratio; the run's reset calls it.
    static void resetRun();
};

inline const bool scoreProxyRunReset =
    engine::core::RunState::add("ScoreProxy", engine::core::RunState::Depth::Game, &ScoreProxy::resetRun);

}  // namespace zumora
