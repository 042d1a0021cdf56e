#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/shared/ScreenMediator.h"

namespace engine::display {
class Event;
}

namespace zumora {

class ProgressProxy;
class ScoreScreen_VC;

// The screen after a finished level. On registration it settles the level's result in this
// order, all of it stored as one save (a run that stops in the middle keeps none of it): the
// level's best coins, the wallet, the level's score, its best stars, the two
// leaderboard entries, the attempt counter with the level, item and player records, the
// report record, the unlock of what follows, and the player's count of levels played. In
// the hosted modes it only updates the host's list and hands the summary to the host. Then
// the score card shows and its Menu, Replay and Next are routed.
class ScoreScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "ScoreScreenMediator";
    static inline constexpr const char* GAME_SCREEN = "GameScreenMediator";
    static inline constexpr const char* DOMAIN_MAP = "MacrolevelScreenMediator";
    static inline constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";
    // The card may offer Next (set by the bookkeeping; outlives the screen).
    static inline bool nextBtnFlag = false;

    ScoreScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    const std::shared_ptr<ScoreScreen_VC>& card() const { return scoreCard; }

private:
    void addScoreBoardView();
    void updateGlobalCoins();
    void updateScore();
    void updateGlobalStars();
    void getPercentile();
    void updateBackendData();
    void unlockNext();
    void updateHostList();
    void countLevelPlayed();
    void onNext(engine::display::Event& event);
    void onReplay(engine::display::Event& event);
    void onMenu(engine::display::Event& event);
    void restartLevel();
    void detachButtons();

    std::shared_ptr<ProgressProxy> progressProxy;
    std::shared_ptr<ScoreScreen_VC> scoreCard;
    std::optional<std::string> nextLevelName;
    double prevStars = 0;
    double prevScore = 0;
    double newScore = 0;
    // "MICRO": the level's place in the host's list, when the play earned a star.
    std::optional<long long> curLevelNumber;
};

}  // namespace zumora
