#pragma once
#include <memory>

#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"

namespace zumora::fungame {

// The run's score at the top right of a run, with the current player's best score behind it
// for the best-score marker.
class ScoreBar : public engine::display::ScopedContainer {
public:
    // The score of the current run, one value for every score bar: 0 from the moment a bar
    // is made, kept after the bar is removed so the end popup can show it.
    static inline long long distance = 0;

    // The current player's stored best score, read when the bar is made and after every update.
    long long bestscore = 0;
    // Set when the bar is made and after every best-score update; the level clears it when it
    // shows the marker, so the marker comes once.
    bool isBestScoreEnabled = true;

    // A bar for the current player; the score starts at 0.
    static std::shared_ptr<ScoreBar> create();

    // One more point (a coin is worth two calls). Nothing once removed.
    void update();
    // Keeps the run's score as the current player's best when it is higher (the hero's x has
    // no part in it), then reads the best back and lets the marker show again.
    void updateBestScore(double heroX = 0);
    // Takes the bar's pictures away; the score stays in distance.
    void remove();
    // True once removed or disposed (the level may take it away either way): either ends the
    // bar's scope.
    bool removed() { return scope().hasEnded(); }

    std::shared_ptr<engine::display::TextField> scoreTxt;
};

}  // namespace zumora::fungame
