#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/module/Module.h"
#include "model/platform/GameConstants.h"

namespace zumora::testing {

// The side game as tests see it: registered as "FunGame", it keeps every constants record it
// is started with and answers through the protocol's events on the stage it was given, either
// at once ("ASSETS_LOADED" from initGame) or when the test says.
class FakeFunGame : public engine::module::Module {
public:
    void initGame(const std::any& gameConstants) override;

    // Dispatches the protocol's events on the stage of the latest start.
    void sendAssetsLoaded();
    void sendProgress(const nlohmann::json& result);
    void sendComplete();

    // The records of every start, in order.
    std::vector<GameConstants> starts;
    // Answers "ASSETS_LOADED" inside initGame.
    bool assetsAtOnce = true;

    // Registers a fresh fake as "FunGame" and returns it.
    static std::shared_ptr<FakeFunGame> install();
};

}  // namespace zumora::testing
