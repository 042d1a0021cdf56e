#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/module/Module.h"

namespace engine::module {

// The game modules linked into this build, by name. Modules are registered explicitly at
// start-up (a static registrar in a static library would be dropped by the linker); loading
// a name makes its entry object once and hands out the same object for the rest of the run.
class ModuleRegistry {
public:
    using Factory = std::function<std::shared_ptr<Module>()>;

    // Makes a module known under a name (again: replaces the factory; an object already made
    // stays cached).
    static void registerModule(const std::string& name, Factory factory);
    // True when a module of that name is linked in.
    static bool has(const std::string& name);
    // True when the module's entry object was already made.
    static bool isLoaded(const std::string& name);
    // The module's entry object, made on first load; null (logged) for an unknown name or a
    // module that fails to make its entry object.
    static std::shared_ptr<Module> load(const std::string& name);
    // Forgets every registration and cached object (tests).
    static void reset();

private:
    struct Entry {
        Factory factory;
        std::shared_ptr<Module> loaded;
    };
    static std::map<std::string, Entry>& entries();
};

}  // namespace engine::module
