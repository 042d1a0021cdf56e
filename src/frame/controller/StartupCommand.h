#pragma once
#include "engine/mvc/Command.h"

namespace zumora {

// Registers the first models and the first screen: the score model, then the home screen
// when the game runs on its own, or the progress store and the level list for a host.
class StartupCommand : public engine::mvc::Command {
public:
    // The first screens' names.
    static inline constexpr const char* HOME_SCREEN = "SplashScreenMediator";
    static inline constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";

    void execute(const engine::mvc::Notification& notification) override;
};

}  // namespace zumora
