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
    // Registered directly, without the switch: there is no earlier screen to fade from.
    if (AppConstants::isHosted()) {
        mvc.registerProxy(std::make_shared<ProgressProxy>());
        if (auto levelList = ScreenRegistry::createScreen(StartupCommand::LEVEL_LIST)) mvc.registerMediator(levelList);
    } else {
        if (auto home = ScreenRegistry::createScreen(StartupCommand::HOME_SCREEN)) mvc.registerMediator(home);
    }
}

}  // namespace zumora
