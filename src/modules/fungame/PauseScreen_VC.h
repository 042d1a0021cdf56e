#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "modules/fungame/BlackOverlay.h"
#include "modules/fungame/CoinBar.h"
#include "modules/fungame/PlayerIcon.h"

namespace zumora::fungame {

// The popup that interrupts the runs, of one of three kinds: the start popup (choose the
// player, buy boosts, pay for the first run), the pause popup (continue or leave) and the end
// popup (the run's score; pay for another run, buy boosts or leave). It takes the coins and
// adds the boosts in the player's record itself, then reports; the level closes it.
class PauseScreen_VC : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* ON_START = "ON_START";
    static inline constexpr const char* ON_PAUSE = "ON_PAUSE";
    static inline constexpr const char* ON_END = "ON_END";

    // A play was paid for (the level starts a new run).
    static inline constexpr const char* ON_BUY_PLAY = "ON_BUY_PLAY";
    // A boost was paid for and added (the level refreshes its counts; the popup stays).
    static inline constexpr const char* ON_BUY_BOOST = "ON_BUY_BOOST";
    static inline constexpr const char* ON_MENU = "ON_MENU";
    static inline constexpr const char* ON_CONTINUE = "ON_CONTINUE";

    static inline constexpr const char* NOT_ENOUGH = "Not enough coins!";
    static inline constexpr double REFUSAL_SECONDS = 3;
    static inline constexpr double SLIDE_SECONDS = 0.5;
    static inline constexpr double SLIDE_FROM = -800;
    static inline constexpr double OPEN_SECONDS = 0.3;

    // The popup of that kind for the current player (the start popup makes player 1 current
    // when present, else player 2).
    static std::shared_ptr<PauseScreen_VC> create(const std::string& kind);

    const std::string& kind() const { return type; }
    // Takes every part away and drops the buttons' touches; a pending refusal hide is dropped.
    void remove();

    std::shared_ptr<BlackOverlay> backdrop;
    // Everything but the backdrop; narrowed on a screen 1136 wide.
    std::shared_ptr<engine::display::DisplayObjectContainer> popupLayer;
    // Start and end popups.
    std::shared_ptr<engine::display::Image> playBtn, boostBtn, menuBtn;
    std::shared_ptr<engine::display::TextField> refusalTxt;
    // Pause popup.
    std::shared_ptr<engine::display::Image> contBtn, replayBtn;
    // Start popup: the badges (null for an absent player) and the chosen one.
    std::shared_ptr<PlayerIcon> p1Icon, p2Icon, curIcon;
    // End popup.
    std::shared_ptr<CoinBar> coinBar;
    std::shared_ptr<engine::display::TextField> scoreTxt, boostTxt;

private:
    void buildStart();
    void buildPause();
    void buildEnd();
    // "Not enough coins!" at that x, hidden until a payment is refused.
    void addRefusal(double x);
    void slideIn();
    // Tells the run's trace what the popup shows and offers, once it stands.
    void traceOffers() const;
    // The button behaviour: the handler runs on a release over the object.
    void onRelease(const std::shared_ptr<engine::display::DisplayObject>& object, void (PauseScreen_VC::*handler)());
    // The handler runs as a touch begins on the object.
    void onBegin(const std::shared_ptr<engine::display::DisplayObject>& object, std::function<void()> handler);

    void buyPlay();
    void buyBoost();
    void menu();
    void resume();
    void choosePlayer(const std::shared_ptr<PlayerIcon>& chosen);
    // Shows "Not enough coins!" at the button for REFUSAL_SECONDS after the press.
    void refuse(const engine::display::Image& button);

    std::string type;
    std::shared_ptr<engine::anim::DelayedCall> hideRefusal;
};

}  // namespace zumora::fungame
