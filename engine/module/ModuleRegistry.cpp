/*
 * Maps each module name to its factory and to the object that factory made. Loading calls the
 * factory until it once yields an object, which is then reused; a failed attempt stores nothing,
 * so a later load tries again.
 */
#include "engine/module/ModuleRegistry.h"

#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace engine::module {

// The table is built on first use, so it is ready even for code that runs during static
// initialisation.
std::map<std::string, ModuleRegistry::Entry>& ModuleRegistry::entries() {
    static std::map<std::string, Entry> e;
    return e;
}

namespace {
[[maybe_unused]] const bool modulesReset =
    core::RunState::add("engine module registry", core::RunState::Depth::Engine, [] { ModuleRegistry::reset(); });
}  // namespace

void ModuleRegistry::registerModule(const std::string& name, Factory factory) {
    entries()[name].factory = std::move(factory);
}

bool ModuleRegistry::has(const std::string& name) {
    auto found = entries().find(name);
    // A name registered with an empty factory counts as absent, as it does in load.
    return found != entries().end() && found->second.factory;
}

bool ModuleRegistry::isLoaded(const std::string& name) {
    auto found = entries().find(name);
    return found != entries().end() && found->second.loaded;
}

std::shared_ptr<Module> ModuleRegistry::load(const std::string& name) {
    auto found = entries().find(name);
    if (found == entries().end() || !found->second.factory) {
        core::Trace::log("module", "no module named " + name + " in this build");
        return nullptr;
    }
    // Map references survive insertions, so the factory may register further modules while this
    // one is in use.
    Entry& entry = found->second;
    if (entry.loaded) return entry.loaded;
    try {
        entry.loaded = entry.factory();
    } catch (const std::exception& e) {
        core::Trace::log("module", "module " + name + " failed to start: " + e.what());
        return nullptr;
    }
    if (!entry.loaded) core::Trace::log("module", "module " + name + " made no entry object");
    return entry.loaded;
}

void ModuleRegistry::reset() { entries().clear(); }

}  // namespace engine::module
