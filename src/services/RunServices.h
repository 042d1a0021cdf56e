#pragma once
#include <memory>

#include "engine/core/Given.h"

namespace zumora {

class RatingPrompt;
class RequestQueue;

// The services the screens reach beyond start-up: the rating prompt (standalone only, on the
// classic root) and the leaderboard's request queue. Root makes the bundle when it starts the
// services and fills it in the start-up's steps; with none given, or before a step ran, a
// screen passes them over.
struct RunServices : engine::core::Given<RunServices> {
    std::shared_ptr<RatingPrompt> ratingBox;
    std::shared_ptr<RequestQueue> leaderBoardQueue;
};

}  // namespace zumora
