#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/mvc/Mediator.h"

namespace engine::display {
class Event;
class TouchEvent;
}  // namespace engine::display

namespace zumora {

class GoldenCoinView;
class PauseBtn;
class PauseMenuView;
class ProgressBar;
class ProgressProxy;
class ScoreBar;
struct LevelSummaryVO;

// The screen of one play of one level: counts the level start, builds the background and the
// heads-up display, registers the feedback, time-bar and question-loop mediators, opens the
// pause menu, and when the loop reports "levelComplete" runs the level end: back to the report
// card for a replay from it, out to the host in "PARENT" mode, otherwise the bonus round, the
// "Time up!" overlay and the score screen. Leaving or restarting early writes the quit record.
class GameScreenMediator : public engine::mvc::Mediator {
public:
    static inline constexpr const char* NAME = "GameScreenMediator";
    // The level-end delays (plain timers, owned by the screen).
    static inline constexpr double LEVEL_END_MS = 300;
    static inline constexpr double BONUS_ROUND_MS = 4000;
    // Where the bonus-round layer stands, in 4X3 units, each stretched along its own axis.
    static inline constexpr double BONUS_X = 100, BONUS_Y = 200;

    // The pause button of the running level.
    static inline std::shared_ptr<PauseBtn> pauseBtn;
    // The running level's summary: made at every level start, filled per question, read and
    // replaced by the level end.
    static inline std::shared_ptr<LevelSummaryVO> levelSummaryVO;

    GameScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    // The level end, on "levelComplete".
    void onTimeUp(engine::display::Event* event = nullptr);
    // The bonus round.
    void AddGoldCoinView();
    // The leaving routines.
    void startMacroScreen();
    void startMicroScreen();
    void startGameScreenAgain();
    void showReportCardAgain();
    void resetGameLevel();
    // The quit record (standalone only).
    void updateBackendData();

    // The pause button and the menu's four actions.
    void onPauseBtnClick(engine::display::Event& event);
    void onContinueBtnClick(engine::display::TouchEvent& event);
    void onReplayBtnClick(engine::display::TouchEvent& event);
    void onMicroBtnClick(engine::display::TouchEvent& event);
    void onMenuBtnClick(engine::display::TouchEvent& event);

    // What the tests and the trace read.
    const std::shared_ptr<PauseMenuView>& pauseMenu() const { return menu; }
    const std::shared_ptr<GoldenCoinView>& bonusLayer() const { return goldCoins; }
    const std::shared_ptr<ScoreBar>& scoreBar() const { return score; }
    const std::shared_ptr<ProgressBar>& progressBar() const { return progress; }
    bool levelEnding() const { return ending; }

    // What the questions came to, the body of "levelComplete": the trace's level end line
    // gives it after the bonus round, with the coins the level stores.
    struct LevelTally {
        std::string level;
        double questions = 0, right = 0, wrong = 0;
    };

private:
    void traceLevelEnd();
    void countLevelStart();
    void announceStart();
    void initGameScreen();
    void addTimeupScreen();
    void showScoreBoard();
    void attachPauseButton();
    void detachPauseButton();
    void leaveMenu();

    std::shared_ptr<ProgressProxy> progressProxy;
    std::shared_ptr<ScoreBar> score;
    std::shared_ptr<ProgressBar> progress;
    std::shared_ptr<PauseMenuView> menu;
    std::shared_ptr<GoldenCoinView> goldCoins;
    std::uint64_t pauseToken = 0;
    // From "levelComplete" on, the pause button does nothing.
    bool ending = false;
    std::optional<LevelTally> tally;
};

}  // namespace zumora
