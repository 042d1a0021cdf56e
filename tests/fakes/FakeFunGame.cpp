/*
 * Stands in for the side game by recording each start and answering with events on the stage of
 * the latest one. Without a start, or without a stage in it, the send methods do nothing.
 */
#include "fakes/FakeFunGame.h"

#include "engine/display/CustomEvent.h"
#include "engine/module/ModuleRegistry.h"

namespace zumora::testing {

void FakeFunGame::initGame(const std::any& gameConstants) {
    // The pointer form of `any_cast` gives null for another type instead of throwing, so such a
    // start goes unrecorded.
    if (const auto* record = std::any_cast<GameConstants>(&gameConstants)) starts.push_back(*record);
    if (assetsAtOnce) sendAssetsLoaded();
}

void FakeFunGame::sendAssetsLoaded() {
    if (!starts.empty() && starts.back().stage) starts.back().stage->dispatchEventWith("ASSETS_LOADED");
}

void FakeFunGame::sendProgress(const nlohmann::json& result) {
    if (starts.empty() || !starts.back().stage) return;
    engine::display::CustomEvent event("setProgress", result);
    starts.back().stage->dispatchEvent(event);
}

void FakeFunGame::sendComplete() {
    if (!starts.empty() && starts.back().stage) starts.back().stage->dispatchEventWith("onComplete");
}

std::shared_ptr<FakeFunGame> FakeFunGame::install() {
    auto fake = std::make_shared<FakeFunGame>();
    engine::module::ModuleRegistry::reset();
    // The factory hands out the very instance the test holds.
    engine::module::ModuleRegistry::registerModule("FunGame", [fake] { return fake; });
    return fake;
}

}  // namespace zumora::testing
