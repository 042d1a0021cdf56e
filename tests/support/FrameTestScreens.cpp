/*
 * Replaces the registered screens with recording test screens, so a test can switch screens
 * without the real ones.
 */
#include "support/FrameTestScreens.h"

#include <memory>

#include "frame/ScreenRegistry.h"

namespace zumora::testing {

void FrameScreens::install() {
    ScreenRegistry::clear();
    for (const char* name : {"SplashScreenMediator", "MacrolevelScreenMediator", "MicrolevelScreenMediator",
                             "GameScreenMediator", "ScoreScreenMediator", "ReportScreenMediator",
                             "SettingScreenMediator", "ParentScreenMediator", "PopUpMediator"}) {
        std::string screenName = name;
        // The name is captured by value, so the factory still has it when called after the loop.
        ScreenRegistry::addScreenClass(screenName, [screenName] { return std::make_shared<TestScreen>(screenName); });
    }
}

}  // namespace zumora::testing
