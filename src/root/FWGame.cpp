/*
 * Carries start-up from the loading of the assets to the first screen, with a detour while a store
 * cannot be opened. Assets calls startGame when loading ends; from there startWhenStoresOpen
 * either opens the first screen or puts up the trouble view, whose retry event leads to
 * onTryAgain. FWHandler::storesWaiting is shared with the handler: while it is set, runStoreSteps
 * has not run yet, so both ways out of the wait call it before openFirstScreen.
 */
#include "root/FWGame.h"

#include "model/AppConstants.h"
#include "engine/anim/TimerQueue.h"
#include "frame/ApplicationFacade.h"
#include "frame/StartupServices.h"
#include "frame/Effects.h"
#include "view/display/Assets.h"
#include "view/components/FWSplash.h"
#include "view/display/starHelper.h"
#include "engine/core/Trace.h"
#include "model/StoreCheck.h"
#include "root/FWHandler.h"
#include "view/components/Overlays.h"

namespace zumora {

std::shared_ptr<FWGame> FWGame::create(const std::shared_ptr<engine::display::Stage>& gpuStage) {
    std::shared_ptr<FWGame> game(new FWGame());
    if (gpuStage) gpuStage->addChild(game);
    FWGame* self = game.get();
    Assets::init({engine::anim::OwnerRef(game), [self] { self->startGame(); }});
    return game;
}

void FWGame::startGame() {
    if (didStart) return;
    // Set before anything is dispatched, so a second call, even one made from an ASSETS_LOADED
    // listener, returns at the guard.
    didStart = true;
    if (!AppConstants::isHosted()) StartupServices::run(&StartupServices::createRatingPrompt);
    if (AppConstants::stage) AppConstants::stage->dispatchEventWith(ASSETS_LOADED);
    if (auto splash = Overlays::shared().FW_SPLASH) {
        // The splash stays a moment with its bar full, so the child sees the loading finish.
        splash->setProgress(1);
        std::weak_ptr<FWSplash> weak = splash;
        engine::anim::TimerQueue::main()->delayedCall(SPLASH_HOLD_MS, [weak] {
            if (auto shown = weak.lock()) FWHelper::remove(shown);
        }, splash);
    }
    StartupServices::run(&StartupServices::initPush);
    startWhenStoresOpen();
}

void FWGame::startWhenStoresOpen() {
    if (AppConstants::isHosted() || !FWHandler::storesWaiting) {
        openFirstScreen();
        return;
    }
    // Looked up afresh, because the flag dates from before the assets loaded and the store may
    // open by now.
    auto trouble = StoreCheck::find();
    if (!trouble) {
        FWHandler::runStoreSteps();
        openFirstScreen();
        return;
    }
    engine::core::Trace::log("store", trouble->what + " cannot be opened (" + trouble->why +
                                          "); the grown-up is told and nothing is shown or made until it opens");
    troubleView = StoreTroubleView::create(*trouble);
    // The game owns the view and the view holds this listener, so a shared_ptr here would close a
    // cycle.
    std::weak_ptr<FWGame> weak = std::static_pointer_cast<FWGame>(shared_from_this());
    troubleView->addEventListener(StoreTroubleView::RETRY_PRESSED, troubleView->scope(), [weak](engine::display::Event&) {
        if (auto game = weak.lock()) game->onTryAgain();
    });
    if (starHelper::stageRef) starHelper::stageRef->addChild(troubleView);
}

void FWGame::onTryAgain() {
    if (!troubleView) return;
    if (auto trouble = StoreCheck::tryAgain()) {
        troubleView->show(*trouble);
        return;
    }
    engine::core::Trace::log("store", "the stores open now; the game starts");
    // Moved to a local, so the member is already null during the removal and a repeated press
    // stops at the first guard. The local keeps the view alive while its own event is still being
    // handled.
    auto view = std::move(troubleView);
    view->removeFromParent(true);
    FWHandler::runStoreSteps();
    openFirstScreen();
}

void FWGame::openFirstScreen() { ApplicationFacade::getInstance().startup(AppConstants::stageRef); }

}  // namespace zumora
