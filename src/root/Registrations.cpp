#include "root/Registrations.h"

#include "frame/ScreenRegistry.h"
#include "view/mediators/GameScreenMediator.h"
#include "view/mediators/ScoreScreenMediator.h"

namespace zumora {

void Registrations::install() {
    // Each screen class joins here with ScreenRegistry::addScreenClass<M>(name), in the order
    // the exits are to remove them, each answer mechanic with MechanicViews::add(mechanicType,
    // factory), and each side game with ModuleRegistry::registerModule.
    ScreenRegistry::addScreenClass<ScoreScreenMediator>(ScoreScreenMediator::NAME);
    ScreenRegistry::addScreenClass<GameScreenMediator>(GameScreenMediator::NAME);
}

}  // namespace zumora
