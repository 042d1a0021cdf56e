/*
 * Keeps a run's score in one static number that the bar shows and offers to the visit as a
 * possible best. create zeroes it before update starts counting, and remove turns later update
 * calls into nothing.
 */
#include "modules/fungame/ScoreBar.h"

#include <string>

#include "engine/core/RunState.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

std::shared_ptr<ScoreBar> ScoreBar::create() {
    auto bar = std::make_shared<ScoreBar>();
    distance = 0;
    bar->bestscore = Visit::current().bestscore;
    hudart::picture(*bar, "scoreBar", 0, 0);
    bar->scoreTxt = hudart::text(*bar, "0", 75, -2, 2, 200, 55);
    return bar;
}

void ScoreBar::update() {
    if (removed()) return;
    ++distance;
    scoreTxt->setText(std::to_string(distance));
}

void ScoreBar::updateBestScore(double) {
    Visit::updateBestScore(distance);
    bestscore = Visit::current().bestscore;
    isBestScoreEnabled = true;
}

void ScoreBar::remove() {
    // removed() reads this scope, so update stops before its text is taken away.
    scope().end();
    removeChildren(0, -1, true);
}

namespace {
[[maybe_unused]] const bool scoreReset =
    engine::core::RunState::add("side-game score", engine::core::RunState::Depth::Game, [] { ScoreBar::distance = 0; });
}  // namespace

}  // namespace zumora::fungame
