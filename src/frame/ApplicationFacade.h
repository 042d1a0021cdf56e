#pragma once
#include <any>
#include <memory>

#include "engine/mvc/Facade.h"

namespace zumora {

// The game's one switchboard: the engine facade with the game's command map ("startup" runs
// StartupCommand, the model notifications run LoadXmlCommand).
class ApplicationFacade : public engine::mvc::Facade {
public:
    // The run's facade, made with its command map and installed on first use.
    static ApplicationFacade& getInstance();
    // A fresh facade with the command map, installed as the run's facade (tests start clean).
    static std::shared_ptr<ApplicationFacade> createInstance();

    // Sends "startup" with the body (start-up passes the classic root).
    void startup(std::any body);

private:
    void initializeController();
};

}  // namespace zumora
