#pragma once
#include <vector>
#include <memory>
#include <string_view>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "frame/TimerHelper.h"

namespace zumora {

// The card at the end of a level: the level's coins count up, 0 to 3 stars pop in with their
// sounds, then Menu, Replay and (when the score screen allows it) Next appear. A press pops the
// button away and reports it 200 ms later; the first press takes all three buttons out of play,
// and removing the card drops a report still pending.
class ScoreScreen_VC : public engine::display::ScopedContainer {
public:
    static inline constexpr std::string_view REPLAY_PRESSED = "replayPressed";
    static inline constexpr std::string_view MENU_PRESSED = "menuPressed";
    static inline constexpr std::string_view NEXT_PRESSED = "nextPressed";
    static inline constexpr const char* ATLAS = "SplashScreenAssets";
    // Before the count starts, and from its end to the buttons.
    static inline constexpr double COUNT_DELAY_MS = 1000;
    static inline constexpr double BUTTONS_DELAY_MS = 1000;
    static inline constexpr double COUNT_STEP = 3;

    // Builds the card and starts its sequence; the caller puts it on the stage.
    static std::shared_ptr<ScoreScreen_VC> create();
    // Takes the card off the stage and ends everything it has pending.
    void onRemove();

    // The value the count shows.
    double count = 0;
    std::shared_ptr<engine::display::Image> card, overlay;
    std::shared_ptr<engine::display::Image> star1, star2, star3;
    std::shared_ptr<engine::display::Button> menuBtn, nextBtn, replayBtn;
    std::shared_ptr<engine::display::TextField> scoreTxt;
    // True once the buttons answer.
    bool buttonsShown() const { return buttonsUp; }

private:
    ScoreScreen_VC() = default;
    void build();
    void fitCard(const std::vector<std::shared_ptr<engine::display::DisplayObject>>& onCard);
    void startCount();
    void countStep();
    void showStars();
    void showButtons();
    void onButton(const std::shared_ptr<engine::display::Button>& button, std::string_view event);

    std::unique_ptr<TimerHelper> countTimer;
    bool buttonsUp = false;
    bool pressed = false;
};

}  // namespace zumora
