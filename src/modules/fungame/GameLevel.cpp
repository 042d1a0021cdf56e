/*
 * Builds one run's scene and steers it from countdown to crash, restart or exit. initialize
 * creates the world objects and bars and routes the hero's callbacks to them; update then drives
 * the per-step work through fixedUpdate, contactPass and clampToWalls. The start and pause popups
 * and the tutorial hold the run with deactivate, and activate releases it. The static gameEnd
 * stops the per-step work, while cleaned lets removeAll tear a level down once. Both restartLevel
 * and exit pass through removeAll, whose last act is to end the scope that the callbacks capturing
 * the level are tied to.
 */
#include "modules/fungame/RunTrace.h"
#include "modules/fungame/GameLevel.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/BackgroundView.h"
#include "modules/fungame/BoostBar.h"
#include "modules/fungame/CoinBar.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Display.h"
#include "modules/fungame/FlyingHeroSprite.h"
#include "modules/fungame/HeroContact.h"
#include "modules/fungame/HillView.h"
#include "modules/fungame/Hud.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/ObjectView.h"
#include "modules/fungame/PauseScreen_VC.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/Sound.h"
#include "modules/fungame/PowerUpBars.h"
#include "modules/fungame/TimerHelper.h"
#include "modules/fungame/Touch.h"
#include "modules/fungame/TutorialScreen.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::display::Event;

namespace {

// Matches a case-sensitive part of the name, so one name can carry several marks: a name with both
// "Hill" and "up" passes both tests in contactPass.
bool nameHas(const GameObject& o, const char* part) { return o.name().find(part) != std::string::npos; }

}  // namespace

// The listeners are added here rather than in the constructor because scopeHolder answers with
// weak_from_this, which stays empty until the shared_ptr exists.
std::shared_ptr<GameLevel> GameLevel::create(bool isFirstTime) {
    std::shared_ptr<GameLevel> level(new GameLevel(isFirstTime));
    if (auto app = Constants::engineRef ? Constants::engineRef->application() : nullptr) {
        // The raw pointer avoids a cycle in which the level's own listener keeps it alive. It
        // stays valid because the listener belongs to the scope, which removeAll ends.
        app->addEventListener(Event::DEACTIVATE, level->scope(), [raw = level.get()](Event&) { raw->exit(); });
        app->addEventListener(Event::FOCUS_LOST, level->scope(), [raw = level.get()](Event&) { raw->onFocusLost(); });
    }
    return level;
}

// Before initialize has run pauseBtn is null, and after a crash the button is off the stage, so
// both cases fall out at the test.
void GameLevel::onFocusLost() {
    // A run the child can pause (the pause button stands, no popup is open) is paused as by
    // the button, and its pause popup waits for the child's return; nothing is paid or lost.
    if (gameEnd || cleaned || pauseScreen || !pauseBtn || !pauseBtn->stage() || !pauseBtn->visible()) return;
    onPauseClick();
}

// gameEnd is shared by all levels and still true after a crash, so a new level must clear it or
// its update would return before any game step.
GameLevel::GameLevel(bool first) : isFirstTime(first) { gameEnd = false; }

void GameLevel::initialize() {
    // 1. The screen layer, above the world.
    starView = std::make_shared<engine::display::DisplayObjectContainer>();
    addChild(starView);
    // 2.-3. The background and both hill chains.
    auto self = shared_from_this();
    backgroundView = std::make_shared<BackgroundView>(self);
    starView->addChild(backgroundView);
    hillView = std::make_shared<HillView>(self);
    // 4. The bubbles: the trail runs until it is removed, the burst waits.
    heroBubbles = std::make_shared<EmitterObject>("heroBubbles", ParticleConfig::load("trail"));
    add(heroBubbles);
    heroBubbles->emitter()->start();
    bubblesSprite = std::make_shared<EmitterObject>("bubblesSprite", ParticleConfig::load("burst"));
    add(bubblesSprite);
    // 5. The hero.
    auto picture = std::make_shared<AnimationSequence>(Assets::HERO_ATLAS, FlyingHeroSprite::heroAnimArr, "idle", 30);
    // The picture is advanced by the visit's clock, so the pauseAll in deactivate freezes the
    // swimming animation too.
    Visit::clock().add(picture);
    if (Constants::SCREEN_WIDTH == NARROW_SCREEN_WIDTH) picture->setScaleX(0.9);
    hero = FlyingHeroSprite::create("hero", picture, 166, 320, 5);
    add(hero);
    hero->onPause = {scope(), [this] { onHeroDie(); }};
    // The bars used by this callback and the next two are made further down, so each is looked up
    // when the call comes and skipped while still null.
    hero->onPoint = {scope(), [this] {
        if (scoreBar) scoreBar->update();
    }};
    hero->onPowerBar = {scope(), [this](const std::string& power, double seconds) {
        if (!spView) return;
        if (power == "shield") {
            spView->addShieldBar(seconds);
        } else {
            spView->addMagnetBar(seconds);
        }
    }};
    hero->onBoostButton = {scope(), [this](bool touchable) {
        if (boostBar) boostBar->setTouchable(touchable);
    }};
    // 6. The pause and boost buttons, the score and coin bars.
    pauseBtn = hudart::picture(*starView, "pauseBtn", Hud::PAUSE_BUTTON.x, Hud::PAUSE_BUTTON.y);
    StarEventHelper::addTouchEventListener(pauseBtn, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { onPauseClick(); }});
    boostBar = BoostBar::create();
    boostBar->setX(Hud::BOOST_BAR.x);
    boostBar->setY(Hud::BOOST_BAR.y);
    boostBar->setScale(Hud::BOOST_BAR_SCALE);
    starView->addChild(boostBar);
    if (Visit::current().boost > 0) {
        StarEventHelper::addTouchEventListener(boostBar, StarEventHelper::BEGAN,
                                               {scope(), [this](engine::display::TouchEvent&) { onBoostClick(); }});
    } else {
        boostBar->deactivate();
    }
    scoreBar = ScoreBar::create();
    scoreBar->setX(Hud::SCORE_BAR.x);
    scoreBar->setY(Hud::SCORE_BAR.y);
    starView->addChild(scoreBar);
    coinBar = CoinBar::create();
    coinBar->setX(Hud::COIN_BAR.x);
    coinBar->setY(Hud::COIN_BAR.y);
    starView->addChild(coinBar);
    // 7. The spawner.
    objectView = std::make_shared<ObjectView>(self);
    // 8.-10.
    setupCamera();
    if (isFirstTime) {
        onGameStart();
    } else {
        addInfoText();
    }
    spView = SpecialPowerView::create();
    starView->addChild(spView);
}

// Needs the hero, so initialize calls it after the hero is added. The right bound of 1e16 is out
// of reach in any real run, while the height keeps the view within 768. reset comes last, once
// target, centre and bounds are in place.
void GameLevel::setupCamera() {
    Camera& cam = camera();
    cam.setTarget(hero);
    cam.centerX = 0.146;
    cam.centerY = 0.6;
    cam.bounds = {0, 0, LEVEL_WIDTH, LEVEL_HEIGHT};
    cam.enabled = true;
    cam.reset();
}

// Restarts only the menu track of the three that deactivate pauses. The wall bubbles return by
// themselves at the next step in which clampToWalls holds the hero.
void GameLevel::activate() {
    Visit::clock().resumeAll();
    if (objectView) objectView->activate();
    if (Constants::engineRef) Constants::engineRef->play();
    MusicHelper::play(MusicHelper::MENU, 1, 0.2);
}

void GameLevel::deactivate() {
    Visit::clock().pauseAll();
    if (objectView) objectView->deactivate();
    TimerHelper::pauseAllTimers();
    if (Constants::engineRef) Constants::engineRef->stop();
    for (const char* id : {MusicHelper::MENU, MusicHelper::SWIM, MusicHelper::WALLBUBBLES}) MusicHelper::pause(id);
}

// Shows one popup at a time, closing an open one first. All four answers are wired whatever the
// kind. It does not hold the run itself: onGameStart and onPauseClick call deactivate before it.
void GameLevel::openPopup(const char* kind) {
    removePauseScreen();
    pauseScreen = PauseScreen_VC::create(kind);
    starView->addChild(pauseScreen);
    pauseScreen->addEventListener(PauseScreen_VC::ON_BUY_PLAY, scope(), [this](Event&) { onBuyPlay(); });
    pauseScreen->addEventListener(PauseScreen_VC::ON_BUY_BOOST, scope(), [this](Event&) { onBuyBoost(); });
    pauseScreen->addEventListener(PauseScreen_VC::ON_MENU, scope(), [this](Event&) { onMenuBtnClick(); });
    pauseScreen->addEventListener(PauseScreen_VC::ON_CONTINUE, scope(), [this](Event&) { onContinueBtnClick(); });
}

// Leaves this level built but held. If the popup answers with ON_BUY_PLAY, onBuyPlay ends in
// restartLevel, so the countdown runs in a new level created with isFirstTime false.
void GameLevel::onGameStart() {
    removePauseScreen();
    deactivate();
    openPopup(PauseScreen_VC::ON_START);
}

void GameLevel::addInfoText() {
    activate();
    infoTxt = starHelper::addTextField(starView, "", 80, 500, 350, 0xFFFFFF, 700, 400);
    auto& clock = Visit::clock();
    clock.delayedCall(0.5, [this] { updateInfoText("3"); }, scope());
    clock.delayedCall(1.0, [this] { updateInfoText("2"); }, scope());
    clock.delayedCall(1.5, [this] { updateInfoText("1"); }, scope());
    clock.delayedCall(2.0, [this] { updateInfoText(COUNTDOWN_GO); }, scope());
}

void GameLevel::updateInfoText(const std::string& text) {
    if (!infoTxt) return;
    infoTxt->setText(text);
    RunTrace::tell("countdown \"" + text + "\"");
    // The last text stands for one second, so removeInfoTxt runs 3.0 s of clock time after
    // addInfoText.
    if (text == COUNTDOWN_GO) Visit::clock().delayedCall(1.0, [this] { removeInfoTxt(); }, scope());
}

void GameLevel::removeInfoTxt() {
    starHelper::remove(infoTxt);
    infoTxt.reset();
    PlayerRecord record = Visit::current();
    if (!record.tutorial) {
        removeTutorial();
        return;
    }
    // The flag is cleared and saved before the tutorial appears, so leaving while it is on screen
    // does not bring it back on the next visit.
    record.tutorial = false;
    record.save();
    deactivate();
    tutView = TutorialScreen::create(hero ? hero->y() : 320);
    starView->addChild(tutView);
    RunTrace::offers("tutorial", {{"next", tutView.get()}});
    tutView->addEventListener(TutorialScreen::ON_NEXT, scope(), [this](Event&) { removeTutorial(); });
}

// The real start of the run, reached with or without a tutorial, so tutView may be null here.
// Until enableGravity is set here, onBoostClick refuses to boost.
void GameLevel::removeTutorial() {
    starHelper::remove(tutView);
    tutView.reset();
    activate();
    if (hero) hero->enableGravity = true;
    RunTrace::offers("run", {{"pause", pauseBtn.get()}, {"boost", boostBar.get()}});
}

// A callback during the step can restart or leave the level, so keep holds it until update
// returns, and destroyed and gameEnd are tested again after each stage. With the hero hit,
// GameState::update still runs but scoring and contact stop.
void GameLevel::update(double dt) {
    auto keep = std::static_pointer_cast<GameLevel>(shared_from_this());
    GameState::update(dt);
    if (destroyed() || !hero || hero->hit || gameEnd) return;
    fixedUpdate();
    if (destroyed() || gameEnd) return;
    clampToWalls();
}

// Counts calls, not seconds: dt plays no part, and 100 steps give 2 points whatever their length.
// The hero and bars are used without null tests because update has checked the hero and the run's
// state.
void GameLevel::fixedUpdate() {
    // 1. The score: one point every 50 steps.
    if (++scoreCounter >= SCORE_STEPS) {
        scoreCounter = 0;
        scoreBar->update();
    }
    // 2. The background.
    backgroundView->update(hero->x());
    // 3. The best-score marker, once a run comes within 10 of the best.
    if (scoreBar->bestscore != 0 && ScoreBar::distance + 10 > scoreBar->bestscore && scoreBar->isBestScoreEnabled) {
        // With a best of 120 the marker is due at distance 111, as 110 + 10 is not above 120.
        // Clearing the flag keeps later steps from adding another; a best of 0 shows none.
        scoreBar->isBestScoreEnabled = false;
        showBestScore();
    }
    // 4. Contact, the magnet's pull and recycling.
    contactPass();
    if (destroyed() || gameEnd) return;
    // 5. The boost key.
    if (hero->boost == 0 && Constants::engineRef && Constants::engineRef->keyboard().justPressed(FlyingHeroSprite::BOOST_KEY) &&
        Visit::current().boost >= 1)
        onBoostClick();
    // 6.-7. The bubbles.
    heroBubbles->setPosition(hero->x() - 80, hero->y() + 20);
    // clampToWalls runs after this, so a wall touch shows its burst one step later. While the flag
    // stands, each step asks for another 0.1 s of bubbles.
    if (hero->enableBubbles) {
        bubblesSprite->setPosition(hero->x() - hero->view()->width() / 2 - 20, hero->y() + 30);
        bubblesSprite->emitter()->emitFor(0.1);
    } else {
        bubblesSprite->emitter()->stop();
    }
    // 8. The walls ahead.
    hillView->update(hero->x() + hero->width);
}

void GameLevel::contactPass() {
    // The objects present when the pass starts, each visited once: one picked up or recycled on
    // the way leaves the table at once without the next one being passed over.
    const std::vector<std::shared_ptr<GameObject>> snapshot = wallHash();
    for (const auto& object : snapshot) {
        // An earlier turn of this loop may have taken the object out of the table, yet the
        // snapshot still holds it.
        if (!isTracked(object.get())) continue;
        const auto& picture = hero->view();
        if (picture && HeroContact::isTested(object->name())) {
            if (HeroContact::touches(*picture, *object)) {
                hero->onEnemyHit(object);
                // A hit ends the pass at once: the remaining objects must not be collected or
                // strike the hero a second time.
                if (destroyed() || gameEnd || hero->hit) return;
                if (!isTracked(object.get())) continue;
            }
        }
        // Only the horizontal distance counts: with the hero at x 1000, a coin at 1499 is pulled
        // and one at 1500 is not. The test repeats each step while the coin is tracked, so the
        // target follows the moving hero. A coin that ends its tween without contact is dropped by
        // removeCoin, which gives no point itself.
        if (hero->magnet && object->name() == "coin" && std::abs(hero->x() - object->x()) < 500) {
            double tx = hero->x() - picture->width() / 2, ty = hero->y() - picture->height() / 2;
            // Held weakly, since the coin may be collected and swept before the 0.2 s are over.
            std::weak_ptr<GameObject> pulled = object;
            Visit::clock()
                .tween(object, 0.2)
                ->animate(engine::anim::Property::X, tx)
                .animate(engine::anim::Property::Y, ty)
                .onComplete([this, pulled] {
                    if (auto coin = pulled.lock()) removeCoin(coin);
                })
                .tieTo(scope());
        }
        // A hill at x 2000 is recycled once the hero is past 3024, another object there once past
        // 2512. For a hill marked "up" or "down", its successor is ordered as it leaves, so the
        // chain keeps its length. Hills added now are not in the snapshot and wait for the next
        // pass.
        double limit = object->x() + (nameHas(*object, "Hill") ? 1024 : 512);
        if (hero->x() > limit) {
            if (nameHas(*object, "up")) hillView->addUpHill();
            if (nameHas(*object, "down")) hillView->addDownHill();
            untrack(object);
            object->kill = true;
        }
    }
}

// During a boost the walls do not hold the hero, and the early return also leaves enableBubbles as
// onBoostClick set it. With limits 100 and 600, y 80 becomes 100 and y 650 becomes 600; a hero
// exactly on a limit counts as free, so the bubbles and their sound stop.
void GameLevel::clampToWalls() {
    if (hero->boost != 0) return;
    bool held = false;
    if (hero->y() < hillView->upYLimit) {
        hero->setY(hillView->upYLimit);
        held = true;
    } else if (hero->y() > hillView->downYLimit) {
        hero->setY(hillView->downYLimit);
        held = true;
    }
    hero->enableBubbles = held;
    if (held) {
        MusicHelper::play(MusicHelper::WALLBUBBLES, 1, 1);
    } else {
        MusicHelper::pause(MusicHelper::WALLBUBBLES);
    }
}

// The tag is tracked so that contactPass recycles it like other objects: made with the hero at
// 3000 it stands at 4024, and if it stays there it goes once the hero passes 4536.
void GameLevel::showBestScore() {
    auto tag = std::make_shared<GameObject>("bestTag", starHelper::getImage("bestTag0000", Constants::LEVEL_ATLAS),
                                            hero->x() + 1024, 0, 1);
    tag->setTouchable(false);
    track(tag);
}

// Untracking takes the coin out of contact and magnet tests at once; the kill flag leaves its
// removal to the sweep in a later update.
void GameLevel::removeCoin(const std::shared_ptr<GameObject>& coin) {
    untrack(coin);
    coin->kill = true;
}

// Shared by the button and the boost key. useBoost decides from the hero's hit and boost state,
// and on a refusal nothing sounds or moves.
void GameLevel::onBoostClick() {
    if (!hero || !hero->enableGravity) return;
    if (!Visit::useBoost(hero->hit, hero->boost)) return;
    SoundHelper::play(SoundHelper::BOOST);
    hero->enableBubbles = true;
    boostBar->updateBoost(0);
    hero->onBoostPressed();
}

void GameLevel::onPauseClick() {
    removePauseScreen();
    deactivate();
    openPopup(PauseScreen_VC::ON_PAUSE);
}

void GameLevel::onBuyPlay() {
    if (coinBar) coinBar->updateCoins();
    onReplayBtnClick();
}

void GameLevel::onBuyBoost() {
    if (coinBar) coinBar->updateCoins();
    if (boostBar) boostBar->updateBoost(0);
}

void GameLevel::onContinueBtnClick() {
    removePauseScreen();
    activate();
}

void GameLevel::onMenuBtnClick() {
    removePauseScreen();
    exit();
}

void GameLevel::onReplayBtnClick() {
    removePauseScreen();
    restartLevel();
}

// The member is emptied before the popup is closed, so a nested call finds nothing to close, and
// the local pointer keeps the popup alive until dispose returns.
void GameLevel::removePauseScreen() {
    if (!pauseScreen) return;
    auto closing = std::move(pauseScreen);
    closing->remove();
    closing->dispose();
}

// Runs when the hero's fall has ended. It clears the bars and moving objects but keeps the level
// as the running state, since the end popup lives in its screen layer.
void GameLevel::onHeroDie() {
    if (destroyed() || gameEnd) return;
    MusicHelper::pause(MusicHelper::SWIM);
    scoreBar->updateBestScore();
    removePauseScreen();
    const std::vector<std::shared_ptr<GameObject>> tracked = wallHash();
    for (const auto& object : tracked) {
        // The hills stay as scenery behind the end popup; removeAll takes them later.
        if (nameHas(*object, "Hill")) continue;
        object->updateCallEnabled = false;
        object->kill = true;
        object->destroy();
    }
    coinBar->remove();
    boostBar->remove();
    starHelper::remove(pauseBtn);
    scoreBar->remove();
    starHelper::remove(spView);
    removeParticleEffects();
    RunTrace::tell("crash score " + std::to_string(ScoreBar::distance));
    openPopup(PauseScreen_VC::ON_END);
    gameEnd = true;
    Visit::handBackAfterCrash();
}

// The order matters: the old level is cleaned, released as the engine's state and destroyed before
// the next is created, so two levels are not live together. keep holds this one after setState
// lets go of it. The state is cleared only if it is still this level, and a closed visit gets no
// new run.
void GameLevel::restartLevel() {
    auto keep = std::static_pointer_cast<GameLevel>(shared_from_this());
    if (scoreBar) scoreBar->updateBestScore();
    removeAll();
    auto engine = Constants::engineRef;
    if (engine && engine->state().get() == this) engine->setState(nullptr);
    destroy();
    if (engine && !Visit::closed()) engine->setState(GameLevel::create(false));
}

// Can be asked for by the menu and by the app's deactivation, so a visit already closed returns at
// once. gameEnd is set before the teardown, which stops a step still in progress from using
// removed objects.
void GameLevel::exit() {
    auto keep = std::static_pointer_cast<GameLevel>(shared_from_this());
    if (Visit::closed()) return;
    gameEnd = true;
    deactivate();
    MusicHelper::stopAll();
    SoundHelper::stopAll();
    // After a crash onHeroDie has already recorded the score and removed the bar, so it is not
    // recorded again here.
    if (scoreBar && !scoreBar->removed()) scoreBar->updateBestScore();
    removeAll();
    // The assets go, the host hears what changed and takes its screen back, then the level is
    // destroyed and the shell stopped.
    Visit::close();
}

void GameLevel::removeParticleEffects() {
    // Walks the addresses of the members so that reset empties the members themselves; the call
    // from removeAll after a crash then finds nothing left to do.
    for (auto* emitter : {&heroBubbles, &bubblesSprite}) {
        if (!*emitter) continue;
        (*emitter)->emitter()->stop(true);
        (*emitter)->destroy();
        emitter->reset();
    }
}

// cleaned is set first, so a nested or later call, such as the one from destroy, does nothing. The
// spawner goes before the objects so that its timers add none while the table is emptied.
void GameLevel::removeAll() {
    if (cleaned) return;
    cleaned = true;
    if (objectView) objectView->remove();  // its timers leave the registry
    if (backgroundView) backgroundView->remove();
    if (hero) {
        hero->kill = true;
        hero->destroy();
    }
    // A copy is walked, so changes to the table while objects are destroyed cannot upset the loop.
    const std::vector<std::shared_ptr<GameObject>> tracked = wallHash();
    for (const auto& object : tracked) {
        object->updateCallEnabled = false;
        object->kill = true;
        object->destroy();
    }
    // Reaches objects that were added but not tracked, which the loop above misses.
    for (const auto& object : objects()) object->kill = true;
    removePauseScreen();
    if (starView) {
        starHelper::removeAll(starView);
        starHelper::remove(starView);
    }
    removeParticleEffects();
    // Every delayed step, listener and effect the level started ends here.
    scope().end();
}

// After restartLevel the cleanup is already done and removeAll returns at once; when the level is
// destroyed by another route, it happens here.
void GameLevel::destroy() {
    GameState::destroy();
    removeAll();
}

}  // namespace zumora::fungame
