#include "root/Registrations.h"

namespace zumora {

void Registrations::install() {
    // Each screen class joins here with ScreenRegistry::addScreenClass<M>(name), in the order
    // the exits are to remove them, and each side game with ModuleRegistry::registerModule.
    // No screen of the game is built yet: the tests and tools register their own.
}

}  // namespace zumora
