#pragma once
#include <memory>
#include <string>

#include "engine/anim/Scope.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "modules/fungame/Particles.h"
#include "modules/fungame/Shell.h"

namespace zumora::fungame {

class BackgroundView;
class BoostBar;
class CoinBar;
class FlyingHeroSprite;
class HillView;
class ObjectView;
class PauseScreen_VC;
class ScoreBar;
class SpecialPowerView;
class TutorialScreen;

// One run of the side game, the state the engine shell runs: the scene (background, the
// ceiling and floor hills, the hero, two bubble emitters), the heads-up display and the
// spawner, and the flow of the run: start popup (first level only), countdown, tutorial,
// pause, crash, end popup, a new run and the way out. Each logic step: the objects move and
// the killed are swept, then (unless the hero is hit or the run has ended) the score ticks
// once every 50 steps, the background leapfrogs, one pass over the tracked objects tests
// contact, pulls coins to a magnet hero and recycles what fell behind, the boost key is read,
// the emitters follow the hero and the walls hold it.
//
// Everything a level starts (delayed steps, listeners, popups, the hero's and the HUD's
// effects) belongs to its scope, which ends when the level is cleaned up, replaced or left.
class GameLevel : public GameState, public engine::anim::Scoped {
public:
    static constexpr double LEVEL_WIDTH = 1e16;
    static constexpr double LEVEL_HEIGHT = 768;
    static inline constexpr const char* COUNTDOWN_GO = "Let's GO!";
    // A screen exactly this wide narrows the hero and the popups to 0.9.
    static constexpr double NARROW_SCREEN_WIDTH = 1136;
    // Steps per point of score.
    static constexpr int SCORE_STEPS = 50;
    // True after the crash and after the way out; one value for the module.
    static inline bool gameEnd = false;

    // A level; the first of a visit opens with the start popup, any other with the countdown.
    // It closes the side game when the app goes to the background.
    static std::shared_ptr<GameLevel> create(bool isFirstTime = false);

    void initialize() override;
    void update(double dt) override;
    void fixedUpdate();

    void activate();
    void deactivate();

    void onGameStart();
    void addInfoText();
    void updateInfoText(const std::string& text);
    void removeInfoTxt();
    void removeTutorial();

    void onHeroDie();
    void onBoostClick();
    void onPauseClick();
    // The window lost the focus: a run is paused as by the pause button.
    void onFocusLost();

    void onBuyPlay();
    void onBuyBoost();
    void onContinueBtnClick();
    void onMenuBtnClick();
    void onReplayBtnClick();
    void removePauseScreen();

    void showBestScore();
    void removeCoin(const std::shared_ptr<GameObject>& coin);

    void restartLevel();
    void exit();
    void removeAll();
    void removeParticleEffects();
    void destroy() override;
    void setupCamera();

    // What a test or a tool looks at.
    const std::shared_ptr<FlyingHeroSprite>& heroRef() const { return hero; }
    const std::shared_ptr<ScoreBar>& scoreBarRef() const { return scoreBar; }
    const std::shared_ptr<BoostBar>& boostBarRef() const { return boostBar; }
    const std::shared_ptr<HillView>& hillViewRef() const { return hillView; }
    const std::shared_ptr<PauseScreen_VC>& popup() const { return pauseScreen; }
    const std::shared_ptr<TutorialScreen>& tutorial() const { return tutView; }
    const std::shared_ptr<engine::display::TextField>& infoText() const { return infoTxt; }
    const std::shared_ptr<engine::display::Image>& pauseButton() const { return pauseBtn; }
    const std::shared_ptr<engine::display::DisplayObjectContainer>& screenLayer() const { return starView; }
    int scoreSteps() const { return scoreCounter; }

protected:
    explicit GameLevel(bool isFirstTime);
    std::weak_ptr<void> scopeHolder() override { return weak_from_this(); }

private:
    void openPopup(const char* kind);
    void contactPass();
    void clampToWalls();

    bool isFirstTime;
    int scoreCounter = 0;
    bool cleaned = false;
    std::shared_ptr<FlyingHeroSprite> hero;
    std::shared_ptr<engine::display::DisplayObjectContainer> starView;
    std::shared_ptr<BackgroundView> backgroundView;
    std::shared_ptr<HillView> hillView;
    std::shared_ptr<ObjectView> objectView;
    std::shared_ptr<ScoreBar> scoreBar;
    std::shared_ptr<CoinBar> coinBar;
    std::shared_ptr<BoostBar> boostBar;
    std::shared_ptr<SpecialPowerView> spView;
    std::shared_ptr<engine::display::Image> pauseBtn;
    std::shared_ptr<EmitterObject> heroBubbles;
    std::shared_ptr<EmitterObject> bubblesSprite;
    std::shared_ptr<PauseScreen_VC> pauseScreen;
    std::shared_ptr<TutorialScreen> tutView;
    std::shared_ptr<engine::display::TextField> infoTxt;
};

}  // namespace zumora::fungame
