/*
 * Makes the game's facade on first use and fills its command map, so a notification name alone
 * decides which command runs. Installing comes first and registering second, and both finish
 * before the caller gets the facade, so startup() finds its command already mapped.
 */
#include "frame/ApplicationFacade.h"

#include <string>

#include "model/AppConstants.h"
#include "frame/controller/LoadXmlCommand.h"
#include "frame/controller/StartupCommand.h"
#include "model/ProgressProxy.h"

namespace zumora {

ApplicationFacade& ApplicationFacade::getInstance() {
    // The cast gives null both when nothing is installed and when the installed facade is of
    // another type; either way a game facade is made and installed in its place.
    auto current = std::dynamic_pointer_cast<ApplicationFacade>(engine::mvc::Facade::getInstancePtr());
    if (!current) current = createInstance();
    return *current;
}

std::shared_ptr<ApplicationFacade> ApplicationFacade::createInstance() {
    auto facade = std::make_shared<ApplicationFacade>();
    engine::mvc::Facade::install(facade);
    facade->initializeController();
    return facade;
}

void ApplicationFacade::initializeController() {
    registerCommand<StartupCommand>(std::string(AppConstants::STARTUP));
    for (std::string_view name : {AppConstants::RESET_LEVEL, AppConstants::INC_SCORE, AppConstants::RESET_SCORE,
                                  AppConstants::GET_MACRO_LEVELS, AppConstants::GET_MICRO_LEVELS,
                                  std::string_view(ProgressProxy::LOAD_USER_PROGRESS)}) {
        registerCommand<LoadXmlCommand>(std::string(name));
    }
}

void ApplicationFacade::startup(std::any body) { sendNotification(std::string(AppConstants::STARTUP), std::move(body)); }

}  // namespace zumora
