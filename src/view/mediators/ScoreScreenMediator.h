#pragma once
#include "engine/mvc/Mediator.h"

namespace zumora {

// Where a finished level goes after the "Time up!" overlay. Until the score card with its
// bookkeeping is built, the screen only stops the level clock and leaves the stage empty, so a
// level can be played to its end.
class ScoreScreenMediator : public engine::mvc::Mediator {
public:
    static inline constexpr const char* NAME = "ScoreScreenMediator";
    ScoreScreenMediator();
    void onRegister() override;
};

}  // namespace zumora
