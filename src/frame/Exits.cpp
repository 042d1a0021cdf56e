#include "frame/Exits.h"

#include <string>

#include "engine/display/Stage.h"
#include "frame/ApplicationFacade.h"
#include "frame/DisplayBootstrap.h"
#include "frame/Effects.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "view/sound/MusicHelper.h"
#include "view/sound/SoundHelper.h"

namespace zumora::FWHelper {

namespace {

// Every screen the registry knows that is registered now, in the order the classes joined;
// a name that is not registered is passed over. A screen added to the game is removed by the
// exits without anyone keeping a second list of names.
void removeScreens() {
    for (const std::string& screen : ScreenRegistry::screenNames()) MvcHelper::removeMediator(screen);
}

}  // namespace

void ExitPlatform() {
    removeScreens();
    cancelEffects();
    removeAll(AppConstants::stageRef);
    starHelper::removeAll();
}

void ExitGame() {
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.removeProxy(ProgressProxy::NAME);
    facade.removeProxy(LevelProxy::NAME);
    removeScreens();
    cancelEffects();
    removeAll(AppConstants::stageRef);
    starHelper::removeAll();
    SoundHelper::pauseAll();
    MusicHelper::pauseAll();
    removeAll(AppConstants::stageRef);
    Assets::disposeAll();
    starHelper::removeAll();
    // Only what the game itself attached: the host's own listeners stay.
    DisplayBootstrap::dropHostListeners();
    if (AppConstants::stage) AppConstants::stage->dispatchEventWith("onComplete");
}

}  // namespace zumora::FWHelper
