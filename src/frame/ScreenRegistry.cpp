/*
 * Keeps the list of screen names with their factories that a screen switch draws on. Start-up
 * fills it through addScreenClass, and createScreen later looks up a name and runs its factory.
 * Lookups scan one list kept in joining order, and the run reset empties it.
 */
#include "frame/ScreenRegistry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace zumora {

namespace {

struct ScreenClass {
    std::string screenName;
    ScreenRegistry::ScreenFactory factory;
};

// In the order the classes joined, which is the order the exits remove the screens in.
std::vector<ScreenClass>& screenClasses() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static std::vector<ScreenClass> classes;
    return classes;
}

// The pointer leads into the vector, so use it before an entry is added or the list is cleared.
ScreenClass* find(std::string_view screenName) {
    auto& classes = screenClasses();
    auto found = std::find_if(classes.begin(), classes.end(),
                              [screenName](const ScreenClass& c) { return c.screenName == screenName; });
    return found == classes.end() ? nullptr : &*found;
}

}  // namespace

void ScreenRegistry::addScreenClass(std::string_view screenName, ScreenFactory factory) {
    if (ScreenClass* known = find(screenName)) {
        // Replacing in place keeps the position: adding A, B, then A again leaves A, B with A's
        // new factory.
        known->factory = std::move(factory);
    } else {
        screenClasses().push_back({std::string(screenName), std::move(factory)});
    }
}

void ScreenRegistry::clear() { screenClasses().clear(); }

bool ScreenRegistry::hasScreenClass(std::string_view screenName) {
    const ScreenClass* found = find(screenName);
    // An entry with an empty factory counts as missing here and in createScreen, though
    // screenNames still lists it.
    return found && found->factory;
}

std::vector<std::string> ScreenRegistry::screenNames() {
    std::vector<std::string> names;
    for (const ScreenClass& c : screenClasses()) names.push_back(c.screenName);
    return names;
}

std::shared_ptr<engine::mvc::Mediator> ScreenRegistry::createScreen(std::string_view screenName) {
    ScreenClass* found = find(screenName);
    if (!found || !found->factory) {
        engine::core::Trace::log("screens", "no screen class " + std::string(MEDIATOR_PATH) + std::string(screenName));
        return nullptr;
    }
    return found->factory();
}

namespace {
// The screen classes are registered again by every start-up.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("ScreenRegistry", engine::core::RunState::Depth::Game, [] {
        ScreenRegistry::clear();
    });
}  // namespace

}  // namespace zumora
