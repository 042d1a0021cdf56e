#include "frame/ScreenRegistry.h"

#include <map>
#include <string>

#include "engine/core/Trace.h"

namespace zumora {

namespace {

std::map<std::string, ScreenRegistry::ScreenFactory, std::less<>>& screenClasses() {
    static std::map<std::string, ScreenRegistry::ScreenFactory, std::less<>> classes;
    return classes;
}

}  // namespace

void ScreenRegistry::addScreenClass(std::string_view screenName, ScreenFactory factory) {
    screenClasses()[std::string(MEDIATOR_PATH) + std::string(screenName)] = std::move(factory);
}

void ScreenRegistry::clear() { screenClasses().clear(); }

std::shared_ptr<engine::mvc::Mediator> ScreenRegistry::createScreen(std::string_view screenName) {
    std::string className = std::string(MEDIATOR_PATH) + std::string(screenName);
    auto found = screenClasses().find(className);
    if (found == screenClasses().end() || !found->second) {
        engine::core::Trace::log("screens", "no screen class " + className);
        return nullptr;
    }
    return found->second();
}

}  // namespace zumora
