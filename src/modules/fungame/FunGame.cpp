/*
 * Starts a visit in two parts, with the asset load between them. initGame() copies the host's
 * record into Constants, hands the players to Visit and begins the load; onAssetsLoaded() then
 * tells the host, sets the shell's stage and gives it the first level. Either part can end the
 * visit early through Visit::close(). The object itself keeps no state, which lives in Constants
 * and Visit, so one instance serves visit after visit.
 */
#include "modules/fungame/FunGame.h"

#include "engine/core/Trace.h"
#include "engine/module/ModuleRegistry.h"
#include "model/platform/GameConstants.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/GameLevel.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using nlohmann::json;

void FunGame::registerModule() {
    engine::module::ModuleRegistry::registerModule(NAME, [] { return std::make_shared<FunGame>(); });
}

void FunGame::initGame(const std::any& gameConstants) {
    // A new visit: whatever the last one left pending ends here.
    Visit::begin();
    // The pointer form of any_cast gives null for a wrong type instead of throwing.
    const auto* record = std::any_cast<GameConstants>(&gameConstants);
    if (!record) {
        engine::core::Trace::log("fungame", "started without a constants record");
        return;
    }
    const json& values = record->values;
    // A missing or non-number value becomes 0, which setResolution() takes as no scaling.
    auto number = [&](const char* key) { return values.contains(key) && values[key].is_number() ? values[key].get<double>() : 0.0; };
    // Missing or non-boolean counts as on: music and sound go off only on an explicit false.
    auto flag = [&](const char* key) { return !values.contains(key) || !values[key].is_boolean() || values[key].get<bool>(); };
    Constants::stageRef = record->stageRef;
    Constants::stage = record->stage;
    Constants::SCREEN_WIDTH = number("SCREEN_WIDTH");
    Constants::SCREEN_HEIGHT = number("SCREEN_HEIGHT");
    Constants::ROOT_PATH = values.contains("ROOT_PATH") && values["ROOT_PATH"].is_string() ? values["ROOT_PATH"].get<std::string>() : "";
    Constants::musicFlag = flag("MUSIC_FLAG");
    Constants::soundFlag = flag("SOUND_FLAG");
    auto entry = [&](const char* key) { return values.contains(key) ? &values[key] : nullptr; };
    if (!Visit::setPlayerConfig(entry("playerObj1"), entry("playerObj2"))) {
        engine::core::Trace::log("fungame", "started without a player; closing");
        Visit::close();
        return;
    }
    Constants::engineRef = record->engineRef ? record->engineRef : engine::app::EngineShell::instance();
    Constants::ASPECT_RATIO = "4x3";
    if (record->displayRef) Constants::displayRef = record->displayRef;
    setResolution(Constants::SCREEN_WIDTH, Constants::SCREEN_HEIGHT);
    loadAssets();
}

void FunGame::setResolution(double screenWidth, double screenHeight) {
    if (Constants::stageRef && screenWidth > 0 && screenHeight > 0) {
        // The game is laid out on 1024 by 768: a screen of 2048 by 1536 scales both axes by 2.
        Constants::stageRef->setScaleX(screenWidth / 1024);
        Constants::stageRef->setScaleY(screenHeight / 768);
    }
    Constants::DEVICE_WIDTH = 1024;
    Constants::DEVICE_HEIGHT = 768;
}

void FunGame::loadAssets() {
    Assets::init({Visit::scope(), [](bool complete) { onAssetsLoaded(complete); }});
}

void FunGame::onAssetsLoaded(bool complete) {
    // Missing assets: the host takes its screen back; no run happened, so nothing goes back.
    if (!complete) {
        Visit::close();
        return;
    }
    // The host clears its screens and both of its displays in this dispatch, before the first
    // level exists.
    if (Constants::stage) Constants::stage->dispatchEventWith(ASSETS_LOADED);
    // The host may close the visit while it handles the event, and then no level may be made.
    if (Visit::closed()) return;
    if (Constants::displayRef) Constants::displayRef->setStageSize(Constants::DEVICE_WIDTH, Constants::DEVICE_HEIGHT);
    if (Constants::stage) Constants::stage->setColor(BACKGROUND_COLOR);
    if (!Constants::engineRef) Constants::engineRef = engine::app::EngineShell::instance();
    // The stage is set before the state, so the level arrives in a shell that has one.
    Constants::engineRef->setStage(Constants::displayRef);
    Constants::engineRef->setState(GameLevel::create(true));
}

}  // namespace zumora::fungame
