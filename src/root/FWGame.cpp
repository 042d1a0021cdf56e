/*
 * Creates the game's root object, has the assets loaded and finishes the start-up once they are
 * in. Assets::init calls back startGame(), which signals a waiting host, retires the splash and
 * starts the facade.
 */
#include "root/FWGame.h"

#include "model/AppConstants.h"
#include "engine/anim/TimerQueue.h"
#include "frame/ApplicationFacade.h"
#include "frame/StartupServices.h"
#include "frame/FWHelper.h"
#include "view/display/Assets.h"
#include "view/components/FWSplash.h"

namespace zumora {

std::shared_ptr<FWGame> FWGame::create(const std::shared_ptr<engine::display::Stage>& gpuStage) {
    // Uses new because the constructor is private and make_shared cannot reach it.
    std::shared_ptr<FWGame> game(new FWGame());
    if (gpuStage) gpuStage->addChild(game);
    FWGame* self = game.get();
    Assets::init({engine::anim::OwnerRef(game), [self] { self->startGame(); }});
    return game;
}

void FWGame::startGame() {
    // Makes a second call harmless: the facade and push registration start once per game object.
    if (didStart) return;
    didStart = true;
    if (!AppConstants::isHosted()) StartupServices::run(StartupServices::createRatingPrompt);
    if (AppConstants::stage) AppConstants::stage->dispatchEventWith(ASSETS_LOADED);
    if (auto splash = AppConstants::FW_SPLASH) {
        // The splash stays a moment with its bar full, so the child sees the loading finish.
        splash->setProgress(1);
        // Held weakly, so the pending call does not prolong the splash's life if it has been
        // dropped before the delay is over.
        std::weak_ptr<FWSplash> weak = splash;
        engine::anim::TimerQueue::main()->delayedCall(SPLASH_HOLD_MS, [weak] {
            if (auto shown = weak.lock()) FWHelper::remove(shown);
        }, splash);
    }
    StartupServices::run(StartupServices::initPush);
    ApplicationFacade::getInstance().startup(AppConstants::stageRef);
}

}  // namespace zumora
