/*
 * Keeps a running coin score and, on each gain, recounts the play's stars from LevelProxy's
 * counters and thresholds into AppConstants::starCount. The score and the ratio are static, so
 * they are shared by all instances and can be reset without one.
 */
#include "model/ScoreProxy.h"

#include "model/AppConstants.h"
#include "engine/mvc/Facade.h"
#include "model/LevelProxy.h"

namespace zumora {

ScoreProxy::ScoreProxy() : engine::mvc::Proxy(NAME) {}

double ScoreProxy::IncScore(double coins) {
    score += coins;
    updateStars(score);
    return score;
}

void ScoreProxy::updateStars(double) {
    // Here each star has its own counter and threshold, and the highest one reached decides, even
    // when a lower one is not met.
    if (LevelProxy::SEQUENCE == "IRT") {
        if (LevelProxy::starQues3 >= LevelProxy::STAR3) AppConstants::starCount = 3;
        else if (LevelProxy::starQues2 >= LevelProxy::STAR2) AppConstants::starCount = 2;
        else if (LevelProxy::starQues1 >= LevelProxy::STAR1) AppConstants::starCount = 1;
        else AppConstants::starCount = 0;
    }
    auto level = facade().retrieveProxy<LevelProxy>(LevelProxy::NAME);
    const double needed = level ? level->totalQues : 0;
    const double counted = level ? level->totalCorrect : 0;
    // No right pop needed yet counts as none made: the ratio must stay a number, because
    // the score screen blends it into the level's stored score.
    const double ratio = needed > 0 ? counted / needed : 0;
    curScore = ratio;
    // The exit comes after curScore is set, so the ratio stays current in this order too while the
    // stars chosen above are kept.
    if (LevelProxy::SEQUENCE == "IRT") return;
    if (ratio >= LevelProxy::STAR3) AppConstants::starCount = 3;
    else if (ratio >= LevelProxy::STAR2) AppConstants::starCount = 2;
    else if (ratio >= LevelProxy::STAR1) AppConstants::starCount = 1;
    else AppConstants::starCount = 0;
}

void ScoreProxy::resetScore() { score = 0; }

void ScoreProxy::clearPlay() {
    AppConstants::starCount = 0;
    curScore = 0;
}

void ScoreProxy::resetRun() {
    score = 0;
    curScore = 0;
}

}  // namespace zumora
