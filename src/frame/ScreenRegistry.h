#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mvc/Mediator.h"

namespace zumora {

// The screen classes the switch can create, by full class name: the package prefix of the
// screen classes followed by the screen's name. Each screen joins once at start-up.
class ScreenRegistry {
public:
    ScreenRegistry() = delete;

    // The package prefix of the screen classes.
    static inline constexpr std::string_view MEDIATOR_PATH = "fizzwick.view.mediators.";

    using ScreenFactory = std::function<std::shared_ptr<engine::mvc::Mediator>()>;

    // Makes the screen class of that name available; a later entry of the name replaces it.
    static void addScreenClass(std::string_view screenName, ScreenFactory factory);
    template <typename M>
    static void addScreenClass(std::string_view screenName) {
        addScreenClass(screenName, [] { return std::make_shared<M>(); });
    }
    // Forgets every screen class (tests register their own).
    static void clear();
    // True when a class of that name is registered.
    static bool hasScreenClass(std::string_view screenName);
    // The names of every screen class, in the order they first joined.
    static std::vector<std::string> screenNames();
    // A new instance of the class whose full name is MEDIATOR_PATH + screenName, or null
    // (logged) when there is none.
    static std::shared_ptr<engine::mvc::Mediator> createScreen(std::string_view screenName);
};

}  // namespace zumora
