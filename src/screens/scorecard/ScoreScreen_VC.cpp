/*
 * Lays out the end-of-level card and plays it as a chain of timed steps. build places everything
 * with the stars and buttons hidden, then startCount, countStep, showStars and showButtons follow
 * one another by timer, and onButton ends the chain with an event or an exit. Score, star count
 * and platform mode are read from static state as each step runs, not copied at creation, so they
 * must keep their values while the card is up.
 */
#include "screens/scorecard/ScoreScreen_VC.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/display/Stage.h"
#include "frame/Effects.h"
#include "frame/Exits.h"
#include "frame/PlayTrace.h"
#include "maths/NumberText.h"
#include "model/AppConstants.h"
#include "model/ScoreProxy.h"
#include "model/platform/PlatformMode.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/scorecard/ScoreScreenMediator.h"
#include "view/sound/MusicHelper.h"
#include "view/sound/SoundHelper.h"

namespace zumora {

using engine::anim::Easing;
using engine::anim::Juggler;
using engine::anim::Property;

namespace {

std::shared_ptr<engine::display::Image> centred(const std::string& texture) {
    auto image = starHelper::getImage(texture, ScoreScreen_VC::ATLAS);
    starHelper::setPivot(image);
    return image;
}

bool contentMode() { return AppConstants::PLATFORM_MODE == PlatformMode::CONTENT; }

}  // namespace

std::shared_ptr<ScoreScreen_VC> ScoreScreen_VC::create() {
    std::shared_ptr<ScoreScreen_VC> view(new ScoreScreen_VC());
    view->build();
    return view;
}

void ScoreScreen_VC::build() {
    card = starHelper::getImage("ScoreCard0000", ATLAS);
    card->setX(starHelper::getHDXPos(195));
    card->setY(starHelper::getHDYPos(115));
    addChild(card);

    overlay = starHelper::getImage("scOverlay0000", ATLAS);
    overlay->setPivotX(overlay->width());
    overlay->setX(starHelper::getXPos(1024));
    overlay->setY(0);
    addChild(overlay);

    auto coin = std::make_shared<engine::display::DisplayObjectContainer>();
    coin->addChild(centred("coinMC0000"));
    for (const char* shine : {"FW_star_mc", "FW_star_s_mc"}) {
        auto clip = starHelper::getAnimation(shine, ATLAS);
        starHelper::setPivot(clip);
        clip->setX(starHelper::getHDXPos(23.35));
        clip->setY(starHelper::getHDYPos(-40));
        coin->addChild(clip);
    }
    coin->setX(starHelper::getHDXPos(586.35));
    coin->setY(starHelper::getHDYPos(317.1));
    addChild(coin);

    const double starX[] = {286.5, 451, 617};
    std::shared_ptr<engine::display::Image>* stars[] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i) {
        auto star = centred("star0000");
        star->setX(starHelper::getHDXPos(starX[i]));
        star->setY(starHelper::getHDYPos(521.45));
        // Alpha and scale both start at 0 and showStars animates only the earned stars, so the
        // others stay unseen.
        star->setAlpha(0);
        star->setScale(0);
        addChild(star);
        *stars[i] = star;
    }

    auto button = [this](const char* texture, double x, double y) {
        auto b = starHelper::getButton(ATLAS, texture);
        starHelper::setPivot(b);
        b->setX(starHelper::getXPos(x));
        b->setY(starHelper::getYPos(y));
        b->setVisible(false);
        addChild(b);
        return b;
    };
    nextBtn = button("nextBtn0000", 938.65, 174.25);
    menuBtn = button("menuBtn0000", 935.65, 389.15);
    replayBtn = button("replayBtn0000", 937.7, 603.2);

    scoreTxt = starHelper::getTextField(150, 70, "0", 40, "dimboFWHD");
    scoreTxt->setColor(0xFFF573);
    scoreTxt->setX(starHelper::getHDXPos(440));
    scoreTxt->setY(starHelper::getHDYPos(320));
    addChild(scoreTxt);
    // This has to follow the placing of the buttons, whose positions it measures. Whatever else is
    // drawn on the card belongs in this list, or it stays behind when the card moves.
    fitCard({card, coin, star1, star2, star3, scoreTxt});

    SoundHelper::play(SoundHelper::SCORECARD);
    if (AppConstants::starCount >= 1) SoundHelper::play(SoundHelper::CLAP_SOUND);
    MusicHelper::pause(MusicHelper::BGNORMAL);
    engine::anim::TimerQueue::main()->delayedCall(COUNT_DELAY_MS, [this] { startCount(); }, scope());
}

void ScoreScreen_VC::fitCard(const std::vector<std::shared_ptr<engine::display::DisplayObject>>& onCard) {
    // The card keeps its size in every class, but the wide classes' screen is lower than the
    // card's place and, at 3:2, narrower than the room left of the buttons: there the card and
    // everything on it move up to stand whole on the screen, and left to clear the buttons.
    const double margin = starHelper::getHDYPos(10);
    double dx = 0, dy = 0;
    // A card taller than the screen goes to the top edge. With a screen 640 high, margin 10 and a
    // card 600 high at y 115, the bottom is 715, past 630, so dy is 20 - 115 = -95.
    if (card->y() + card->height() > AppConstants::DEVICE_HEIGHT - margin)
        dy = std::max(0.0, (AppConstants::DEVICE_HEIGHT - card->height()) / 2) - card->y();
    double buttonsLeft = AppConstants::DEVICE_WIDTH;
    for (const auto& b : {nextBtn, menuBtn, replayBtn}) buttonsLeft = std::min(buttonsLeft, b->x() - b->width() / 2);
    // The button's x is taken as its middle. With margin 10, a card at x 195 and 700 wide against
    // buttons starting at 860 overlaps by 895 - 850 = 45, so dx is -45. The shift stops at the
    // left margin: at x 40 and 900 wide the overlap is 90 but dx only -30.
    const double overlap = card->x() + card->width() - (buttonsLeft - margin);
    if (overlap > 0) dx = -std::min(overlap, std::max(0.0, card->x() - margin));
    for (const auto& o : onCard) {
        o->setX(o->x() + dx);
        o->setY(o->y() + dy);
    }
}

void ScoreScreen_VC::startCount() {
    // The count asks for 1 ms and the timer ticks at most once a frame: one step per frame.
    countTimer = std::make_unique<TimerHelper>(scope(), 1, 0, [this] { countStep(); });
    countTimer->start();
    SoundHelper::play(SoundHelper::SCORECOUNT);
}

void ScoreScreen_VC::countStep() {
    // Steps of 3 may pass the score: for 10 the text runs 3, 6, 9, 12, and the next tick takes the
    // ending below, which writes the exact 10. A score of 0 ends on the first tick.
    if (count < ScoreProxy::score) {
        count += COUNT_STEP;
        scoreTxt->setText(NumberText::shortest(count));
        return;
    }
    MusicHelper::pause(MusicHelper::BGNORMAL);
    SoundHelper::pause(SoundHelper::SCORECOUNT);
    showStars();
    // Without the stop, the next tick would come back here and schedule the stars and buttons
    // again.
    countTimer->stop();
    countTimer->removeHandler();
    scoreTxt->setText(NumberText::shortest(ScoreProxy::score));
    engine::anim::TimerQueue::main()->delayedCall(BUTTONS_DELAY_MS, [this] { showButtons(); }, scope());
}

void ScoreScreen_VC::showStars() {
    const std::shared_ptr<engine::display::Image> stars[] = {star1, star2, star3};
    const std::string_view sounds[] = {SoundHelper::STAR1_SOUND, SoundHelper::STAR2_SOUND, SoundHelper::STAR3_SOUND};
    const double delays[] = {100, 300, 500};
    // Starts are 200 ms apart and a pop lasts 0.2 s, so one star is full as the next begins. A
    // starCount of 2 gives pops at 100 and 300 ms.
    for (int i = 0; i < 3 && i < AppConstants::starCount; ++i) {
        std::weak_ptr<engine::display::Image> weak = stars[i];
        std::string_view sound = sounds[i];
        engine::anim::TimerQueue::main()->delayedCall(
            delays[i],
            [weak, sound] {
                auto star = weak.lock();
                if (!star) return;
                SoundHelper::play(sound);
                Juggler::main().tween(star, 0.2, &Easing::backOut)->animate(Property::ALPHA, 1).animate(Property::SCALE_X, 1).animate(Property::SCALE_Y, 1);
            },
            scope());
    }
}

// Menu and Replay are enabled for any score, Next only for a score above 0 with nextBtnFlag set.
// In content mode a score above 0 brings Next whatever the flag says and hides Menu; a score of 0
// keeps Menu and Replay.
void ScoreScreen_VC::showButtons() {
    buttonsUp = true;
    auto enable = [this](const std::shared_ptr<engine::display::Button>& b, std::string_view event) {
        b->setVisible(true);
        b->setAlpha(1);
        FWHelper::scaleUp(b, 1, 1, 0.1, 0, 0);
        StarEventHelper::addTouchEventListener(b, StarEventHelper::BUTTON,
                                               {scope(), [this, b, event](engine::display::TouchEvent&) { onButton(b, event); }});
    };
    enable(menuBtn, MENU_PRESSED);
    enable(replayBtn, REPLAY_PRESSED);
    if (ScoreProxy::score > 0) {
        if (ScoreScreenMediator::nextBtnFlag) enable(nextBtn, NEXT_PRESSED);
        if (contentMode()) {
            // With Menu hidden, Next and Replay each move 100 layout units towards the middle:
            // 174.25 becomes 274.25 and 603.2 becomes 503.2.
            nextBtn->setY(nextBtn->y() + starHelper::getYPos(100));
            replayBtn->setY(replayBtn->y() - starHelper::getYPos(100));
            // The visibility test keeps a Next already enabled above from getting a second
            // listener.
            if (!nextBtn->visible()) enable(nextBtn, NEXT_PRESSED);
            menuBtn->setVisible(false);
        }
    }
    // "scorecard stars S coins C | Menu @ x,y | Replay @ x,y | Next @ x,y": the buttons that answer.
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<PlayTrace::Offer> offered;
    for (const auto& [name, b] : {std::pair{"Menu", menuBtn}, std::pair{"Replay", replayBtn}, std::pair{"Next", nextBtn}})
        if (b->visible()) offered.push_back({name, PlayTrace::stagePoint(*b)});
    trace->offers("scorecard stars " + NumberText::shortest(double(AppConstants::starCount)) + " coins " +
                            NumberText::shortest(ScoreProxy::score),
                        offered);
}

void ScoreScreen_VC::onButton(const std::shared_ptr<engine::display::Button>& button, std::string_view event) {
    if (pressed) return;
    // One press per card: the other buttons go out of play at once.
    pressed = true;
    for (const auto& b : {menuBtn, nextBtn, replayBtn}) b->setTouchable(false);
    // In content mode Menu and Next both leave the game, and only Replay is reported to the
    // listener.
    const bool exitHost = contentMode() && event != REPLAY_PRESSED;
    std::string_view report = event;
    // Outside content mode Next was enabled with the flag set, so this handles a flag cleared
    // since then: a hosted game gets an empty report, which exits below, and any other goes to
    // Menu.
    if (event == NEXT_PRESSED && !ScoreScreenMediator::nextBtnFlag && !contentMode())
        report = AppConstants::isHosted() ? std::string_view() : MENU_PRESSED;
    // The destination is settled at the press, not when the pop ends.
    FWHelper::addPopAnim(button, {scope(), [this, exitHost, report] {
                                      if (exitHost || report.empty()) FWHelper::ExitGame();
                                      else dispatchEventWith(std::string(report));
                                  }});
}

void ScoreScreen_VC::onRemove() {
    // The timer does not exist until startCount has run, so a card removed during the first second
    // has none to stop.
    if (countTimer) countTimer->stop();
    removeFromParent(true);
}

}  // namespace zumora
