#pragma once
#include <string>
#include <string_view>

#include "frame/ScreenRegistry.h"

namespace zumora {

// The screen switch: replaces the screen registered under one name by a new instance of the
// screen class of another name (found in ScreenRegistry), optionally behind the fade of the
// transition picture.
class MvcHelper {
public:
    MvcHelper() = delete;

    static inline constexpr std::string_view MEDIATOR_PATH = ScreenRegistry::MEDIATOR_PATH;

    // Replaces the screen registered as prevMediator by a new instance of newMediator. Without a
    // previous name the transition is off whatever the flag says; with it on, the transition
    // picture fades in first and the switch then uses the names of the latest call.
    static void registerMediator(const std::string& newMediator, const std::string& prevMediator = {},
                                 bool transitionFlag = true);
    // Removes the mediator registered under the name; nothing when there is none.
    static void removeMediator(const std::string& mediator);

    // The names of the latest switch.
    static inline std::string newMediatorName;
    static inline std::string prevMediatorName;

    // Debug builds stop at a switch to a screen name that no class has, because the previous
    // screen is already gone by then; tests that pin the logged fall-back turn this off.
    static inline bool stopOnUnknownScreen =
#ifdef NDEBUG
        false;
#else
        true;
#endif

private:
    static void switchScreens();
};

}  // namespace zumora
