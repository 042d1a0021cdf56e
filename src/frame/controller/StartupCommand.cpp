#include "frame/controller/StartupCommand.h"

#include <memory>

#include "model/AppConstants.h"
#include "engine/mvc/Facade.h"
#include "frame/ScreenRegistry.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"

namespace zumora {

void StartupCommand::execute(const engine::mvc::Notification&) {
    engine::mvc::Facade& mvc = facade();
    mvc.registerProxy(std::make_shared<ScoreProxy>());
    // Registered directly, without the switch: there is no earlier screen to fade from. A
    // build that ships without its first screen stops quietly on the loaded, empty stage.
    if (AppConstants::isHosted()) mvc.registerProxy(std::make_shared<ProgressProxy>());
    const char* first = AppConstants::isHosted() ? StartupCommand::LEVEL_LIST : StartupCommand::HOME_SCREEN;
    if (!ScreenRegistry::hasScreenClass(first)) return;
    if (auto screen = ScreenRegistry::createScreen(first)) mvc.registerMediator(screen);
}

}  // namespace zumora
