/*
 * Builds one of three popups, for the start, pause or end of a run, and turns its buttons into
 * events for whoever listens. The kind picks the builder, which fills a layer above a dark
 * backdrop; the start and end layers slide in, while the pause buttons animate one by one. Buying
 * a play or a boost is paid for first, and only a successful payment refreshes the shown counts
 * and sends the event; otherwise a refusal message appears for a while. Listeners and delayed
 * callbacks use a bare this pointer, so they are bound to the popup's scope, which remove ends.
 */
#include "modules/fungame/RunTrace.h"
#include "modules/fungame/PauseScreen_VC.h"

#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/TouchEvent.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/HudArt.h"
#include "modules/fungame/ScoreBar.h"
#include "modules/fungame/Touch.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::anim::Property;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::TouchEvent;

namespace {

// The start popup's badges, by whether the other player is there too.
constexpr double BADGE_X = 330;
constexpr double BADGE_ALONE_Y = 375;
constexpr double BADGE1_Y = 250;
constexpr double BADGE2_Y = 515;

}  // namespace

std::shared_ptr<PauseScreen_VC> PauseScreen_VC::create(const std::string& kind) {
    auto popup = std::make_shared<PauseScreen_VC>();
    popup->type = kind;
    popup->backdrop = BlackOverlay::create(Constants::DEVICE_WIDTH, Constants::DEVICE_HEIGHT, 0.8);
    // Added before the layer so that it is drawn behind it, and kept outside the layer so that it
    // neither slides nor scales with the buttons.
    popup->addChild(popup->backdrop);
    popup->popupLayer = std::make_shared<engine::display::DisplayObjectContainer>();
    popup->addChild(popup->popupLayer);
    // At this width the layer shrinks around its left edge and shifts right: a picture centred at
    // 512 lands at 512 x 0.9 + 40 = 500.8.
    if (Constants::SCREEN_WIDTH == 1136) {
        popup->popupLayer->setScaleX(0.9);
        popup->popupLayer->setX(40);
    }
    if (kind == ON_START) popup->buildStart();
    else if (kind == ON_PAUSE) popup->buildPause();
    else popup->buildEnd();
    return popup;
}

void PauseScreen_VC::buildStart() {
    auto& layer = *popupLayer;
    hudart::picture(layer, "startPanel", 512, 380);
    playBtn = hudart::picture(layer, "buyPlayBtn", 692, 210);
    boostBtn = hudart::picture(layer, "buyBoostBtn", 692, 380);
    menuBtn = hudart::picture(layer, "buyMenuBtn", 692, 550);
    addRefusal(685);

    // An empty player id means no player and is not looked up. Each result may be empty, and the
    // badges, their heights and the current player depend on which of the two loaded.
    auto one = Constants::PLAYER1.empty() ? std::nullopt : PlayerRecord::load(Constants::PLAYER1);
    auto two = Constants::PLAYER2.empty() ? std::nullopt : PlayerRecord::load(Constants::PLAYER2);
    bool both = one && two;
    if (one) {
        p1Icon = PlayerIcon::create(*one, PlayerIcon::PLAYER1_CHOSEN);
        p1Icon->setX(BADGE_X);
        p1Icon->setY(both ? BADGE1_Y : BADGE_ALONE_Y);
        layer.addChild(p1Icon);
        onBegin(p1Icon, [this] { choosePlayer(p1Icon); });
    }
    if (two) {
        // A lone player 2 is the current player, so the badge shows chosen from the start.
        p2Icon = PlayerIcon::create(*two, one ? PlayerIcon::PLAYER2 : PlayerIcon::PLAYER2_CHOSEN);
        p2Icon->setX(BADGE_X);
        p2Icon->setY(both ? BADGE2_Y : BADGE_ALONE_Y);
        layer.addChild(p2Icon);
        onBegin(p2Icon, [this] { choosePlayer(p2Icon); });
    }
    // Player 1 takes precedence when both are there. With neither, curIcon stays null and
    // CUR_PLAYER keeps its earlier value.
    curIcon = p1Icon ? p1Icon : p2Icon;
    if (curIcon) Constants::CUR_PLAYER = curIcon->playerid;

    // These are attached before the slide starts, so unlike the pause popup's buttons they do not
    // wait for the animation to end.
    onRelease(playBtn, &PauseScreen_VC::buyPlay);
    onRelease(boostBtn, &PauseScreen_VC::buyBoost);
    onRelease(menuBtn, &PauseScreen_VC::menu);
    slideIn();
}

void PauseScreen_VC::buildPause() {
    auto& layer = *popupLayer;
    contBtn = hudart::picture(layer, "platform_cont_btn", 512, 454);
    contBtn->setScale(3);
    contBtn->setAlpha(0.1);
    replayBtn = hudart::picture(layer, "platform_replay_btn", 211, 320);
    replayBtn->setAlpha(0.3);
    menuBtn = hudart::picture(layer, "platform_menu_btn", 803, 320);
    menuBtn->setAlpha(0.1);
    auto& clock = Visit::clock();
    // Starts at three times its size and nearly transparent, then shrinks and fades into place.
    // All three buttons take OPEN_SECONDS, so the menu tween's completion can stand for the whole
    // opening.
    clock.tween(contBtn, OPEN_SECONDS)->animate(Property::SCALE_X, 1).animate(Property::SCALE_Y, 1).animate(Property::ALPHA, 1);
    clock.tween(replayBtn, OPEN_SECONDS)->animate(Property::X, 400);
    // The buttons answer only once they stand in place; the replay button never does.
    clock.tween(menuBtn, OPEN_SECONDS)
        ->animate(Property::X, 610)
        .animate(Property::ALPHA, 1)
        .onComplete([this] {
            onRelease(menuBtn, &PauseScreen_VC::menu);
            onRelease(contBtn, &PauseScreen_VC::resume);
            traceOffers();
        })
        .tieTo(scope());
}

void PauseScreen_VC::buildEnd() {
    auto& layer = *popupLayer;
    // The end popup shows no dimming; the backdrop that create has already added is only hidden.
    backdrop->setVisible(false);
    hudart::text(layer, "Your Score", 55, 512, 170, 500, 80);
    // The score is copied into the text once, here; a later change of the distance would not show.
    scoreTxt = hudart::text(layer, std::to_string(ScoreBar::distance), 65, 512, 290, 500, 95, 0xFFFF00);
    playBtn = hudart::picture(layer, "scorecard_play", 262, 495);
    boostBtn = hudart::picture(layer, "scorecard_boost", 512, 495);
    menuBtn = hudart::picture(layer, "scorecard_menu", 762, 495);
    addRefusal(515);
    // Only this popup makes a coin bar and a boost count, and only the start popup has badges, so
    // the purchase handlers test each for null before refreshing it.
    coinBar = CoinBar::create();
    coinBar->setX(120);
    coinBar->setY(80);
    layer.addChild(coinBar);
    auto label = hudart::picture(layer, "scorecard_boostlabel", 900, 50);
    boostTxt = hudart::text(layer, std::to_string(Visit::current().boost), 75, label->x() + 15, label->y() + 5, 200, 55);
    onRelease(playBtn, &PauseScreen_VC::buyPlay);
    onRelease(boostBtn, &PauseScreen_VC::buyBoost);
    onRelease(menuBtn, &PauseScreen_VC::menu);
    slideIn();
}

void PauseScreen_VC::addRefusal(double x) {
    // In the side game's font: no other typeface is there to fall back on while it runs.
    refusalTxt = hudart::text(*popupLayer, NOT_ENOUGH, 20, x, 0, 400, 40, 0xCC3300);
    refusalTxt->setVisible(false);
}

void PauseScreen_VC::slideIn() {
    // Only the layer moves, so its children keep their final coordinates throughout. The offers
    // are traced on completion, when the buttons stand where they will stay.
    popupLayer->setY(SLIDE_FROM);
    Visit::clock()
        .tween(popupLayer, SLIDE_SECONDS, engine::anim::Easing::backOut)
        ->animate(Property::Y, 0)
        .onComplete([this] { traceOffers(); })
        .tieTo(scope());
}

void PauseScreen_VC::traceOffers() const {
    if (!RunTrace::on()) return;
    const PlayerRecord record = Visit::current();
    const std::string wallet = " coins " + std::to_string(record.coins) + " boosts " + std::to_string(record.boost);
    if (type == ON_START) {
        std::vector<RunTrace::Offer> offered{{"play", playBtn.get()}, {"boost", boostBtn.get()}, {"menu", menuBtn.get()}};
        if (p1Icon) offered.push_back({"player 1", p1Icon.get()});
        if (p2Icon) offered.push_back({"player 2", p2Icon.get()});
        RunTrace::offers("popup start" + wallet, offered);
    } else if (type == ON_END) {
        RunTrace::offers("popup end score " + std::to_string(ScoreBar::distance) + wallet,
                         {{"play", playBtn.get()}, {"boost", boostBtn.get()}, {"menu", menuBtn.get()}});
    } else {
        // The replay picture is left out because it has no handler.
        RunTrace::offers("popup pause", {{"continue", contBtn.get()}, {"menu", menuBtn.get()}});
    }
}

void PauseScreen_VC::onRelease(const std::shared_ptr<DisplayObject>& object, void (PauseScreen_VC::*handler)()) {
    StarEventHelper::addTouchEventListener(object, StarEventHelper::BUTTON,
                                           {scope(), [this, handler](TouchEvent&) { (this->*handler)(); }});
}

// Acts as soon as the touch begins, where onRelease uses the button helper. The handler is moved
// into the listener, so it outlives this call.
void PauseScreen_VC::onBegin(const std::shared_ptr<DisplayObject>& object, std::function<void()> handler) {
    StarEventHelper::addTouchEventListener(object, StarEventHelper::BEGAN,
                                           {scope(), [handler = std::move(handler)](TouchEvent&) { handler(); }});
}

void PauseScreen_VC::buyPlay() {
    if (!Visit::payForPlay()) return refuse(*playBtn);
    if (coinBar) coinBar->updateCoins();
    // Sent last, after the coins are refreshed, so nothing here uses the popup once a listener has
    // reacted, for example by removing it.
    dispatchEventWith(ON_BUY_PLAY);
}

void PauseScreen_VC::buyBoost() {
    if (!Visit::payForBoost()) return refuse(*boostBtn);
    // Read after the payment, so the badge and the boost text show the new counts.
    PlayerRecord record = Visit::current();
    if (curIcon) {
        curIcon->setCoins(record.coins);
        curIcon->setBoost(record.boost);
    }
    if (boostTxt) boostTxt->setText(std::to_string(record.boost));
    if (coinBar) coinBar->updateCoins();
    dispatchEventWith(ON_BUY_BOOST);
}

void PauseScreen_VC::menu() { dispatchEventWith(ON_MENU); }

void PauseScreen_VC::resume() { dispatchEventWith(ON_CONTINUE); }

void PauseScreen_VC::choosePlayer(const std::shared_ptr<PlayerIcon>& chosen) {
    // Judged by pointer, so a lone player 2 compares unequal to the null p1Icon and stays chosen
    // when tapped. Both frames are set every time, which leaves exactly one badge highlighted when
    // two are present.
    bool first = chosen == p1Icon;
    if (p1Icon) p1Icon->setFrame(first ? PlayerIcon::PLAYER1_CHOSEN : PlayerIcon::PLAYER1);
    if (p2Icon) p2Icon->setFrame(first ? PlayerIcon::PLAYER2 : PlayerIcon::PLAYER2_CHOSEN);
    curIcon = chosen;
    Constants::CUR_PLAYER = chosen->playerid;
}

void PauseScreen_VC::refuse(const Image& button) {
    // Below the button in the start popup, above it in the end popup.
    double half = button.getBounds(&button).height / 2;  // at rest, whatever the press did
    // For a button 80 high, half is 40: at y 210 in the start popup the message goes to 260, and
    // at y 495 in the end popup it goes to 425.
    refusalTxt->setY(type == ON_START ? button.y() + half + 10 : button.y() - half - 30);
    refusalTxt->setVisible(true);
    RunTrace::tell(std::string("refused \"") + NOT_ENOUGH + "\"");
    // A plain timer (the level's hold does not stop it), gone with the popup; each refusal
    // shows the message for its full time.
    if (hideRefusal) hideRefusal->kill();
    hideRefusal = Visit::freeClock().delayedCall(REFUSAL_SECONDS, [this] { refusalTxt->setVisible(false); }, scope());
}

void PauseScreen_VC::remove() {
    // The timer goes first because its callback uses refusalTxt. Then all children are removed and
    // disposed, and last the scope ends for the listeners and tweens bound to it. The popup itself
    // is not taken out of its own parent here.
    if (hideRefusal) hideRefusal->kill();
    removeChildren(0, -1, true);
    scope().end();
}

}  // namespace zumora::fungame
