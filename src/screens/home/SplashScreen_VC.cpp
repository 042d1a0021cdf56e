/*
 * Builds the home picture in one pass, with most buttons and both slots at scale zero, then
 * start() schedules the entrance on the main juggler under the view's scope. The scheduled steps
 * read the player state shared through AppConstants and SessionConstants, choose the current
 * player and fill the slots. Touches on slots, edit corners and the pop bubble are checked against
 * controlsEnabled, and slot touches leave the view as dispatched events. popBubble is null between
 * a pop and the arrival of its successor, so code that can run in that gap has to test it.
 */
#include "screens/home/SplashScreen_VC.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <nlohmann/json.hpp>

#include "model/AppConstants.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/Tween.h"
#include "engine/core/RandomSource.h"
#include "engine/display/Touch.h"
#include "frame/Effects.h"
#include "frame/PlayTrace.h"
#include "maths/NumberText.h"
#include "services/backend/BackendHelper.h"
#include "model/AppKeys.h"
#include "model/LocalStorage.h"
#include "model/SessionConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/shared/PlayStartHelper.h"

namespace zumora {

using engine::anim::Easing;
using engine::anim::Juggler;
using engine::anim::Property;
using engine::display::TouchEvent;
using nlohmann::json;

namespace {

constexpr const char* ATLAS = "SplashScreenAssets";
constexpr double GROW_SECONDS = 0.3;
constexpr double PI = 3.14159265358979323846;

double radians(double degrees) { return degrees * PI / 180; }
double random() { return engine::core::RandomSource::current().next(); }

// Pivot at the centre, the top-left corner at the design point: the object grows and shrinks
// about its centre.
void standAt(const std::shared_ptr<engine::display::DisplayObject>& object, double x, double y) {
    // The pivot has to be set first, because both positions are worked out from it. The scale at
    // the time of the call counts too: at scale 0 the pivot terms vanish and the object's centre
    // would land where its corner belongs, so callers place an object before shrinking it.
    starHelper::setPivot(object);
    object->setX(starHelper::getXPos(x) + object->pivotX() * object->scaleX());
    object->setY(starHelper::getYPos(y) + object->pivotY() * object->scaleY());
}

// Just these two ratio names count as wide; any other value gets the 4:3 treatment.
bool wide() { return AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2"; }

// A button standing at the design point (x, y) by the bottom-right corner keeps its design
// distance from the right and bottom edges, an offset like its size (doubled only in "4X3HD").
// In the 4:3 classes that is the design point itself; in the wide classes, whose stage is
// narrower or lower than the design space scaled about the button's fixed size, it keeps the
// button on the screen. There it also stands 10 stage units higher.
void standByBottomRight(const std::shared_ptr<engine::display::DisplayObject>& button, double x, double y) {
    // The offsets run from the button's top-left corner to the stage edges. For a button at (850,
    // 600) they are 1024 - 850 = 174 and 768 - 600 = 168 design units, before scaling. Pivot and
    // scale are read here, so they must already be set.
    const double right = starHelper::getHDXPos(1024 - x), bottom = starHelper::getHDYPos(768 - y);
    button->setX(AppConstants::DEVICE_WIDTH - right + button->pivotX() * button->scaleX());
    button->setY(AppConstants::DEVICE_HEIGHT - bottom + button->pivotY() * button->scaleY() - (wide() ? 10 : 0));
}

}  // namespace

std::shared_ptr<SplashScreen_VC> SplashScreen_VC::create() {
    // The constructor is private, so std::make_shared cannot be used here. build() is a separate
    // step, which lets it run when the view already has its owner.
    std::shared_ptr<SplashScreen_VC> view(new SplashScreen_VC());
    view->build();
    return view;
}

void SplashScreen_VC::after(double seconds, void (SplashScreen_VC::*step)()) {
    // The lambda holds a bare this. Passing scope() ties the call to the view, so a step still
    // pending when the view is disposed does not run on a dead object.
    Juggler::main().delayedCall(seconds, [this, step] { (this->*step)(); }, scope());
}

SplashScreen_VC::ButtonPtr SplashScreen_VC::makeButton(const std::string& texture, double x, double y) {
    auto button = starHelper::getButton(ATLAS, texture, texture);
    // Placed at full scale, so the pivot ends up at the button's centre and a later change of
    // scale leaves that centre where it is.
    standAt(button, x, y);
    return button;
}

// Children are added from back to front, so the order of the addChild calls decides what covers
// what: the background comes first and the pop bubble last. Moving a call changes both the drawing
// order and which object gets a touch where two overlap.
void SplashScreen_VC::build() {
    const bool universal = AppConstants::isUniversal;
    background = starHelper::getImage("SplashScreenBG");
    addChild(background);

    showerLine = starHelper::getImage("shower0000", ATLAS);
    showerLine->setX(starHelper::getXPos(840));
    showerLine->setY(starHelper::getYPos(285));
    // The 16X9 class gets both corrections, 13 up and 8 to the right, while 3X2 gets just the
    // upward one.
    if (wide()) showerLine->setY(showerLine->y() - 13);
    if (AppConstants::aspectRatio == "16X9") showerLine->setX(showerLine->x() + 8);
    addChild(showerLine);

    title = starHelper::getImage("title0000", ATLAS);
    title->setX(starHelper::getXPos(160));
    title->setY(starHelper::getYPos(170));
    addChild(title);

    // In the universal edition gradeBadge stays null, so any use outside this block needs a test.
    if (!universal) {
        gradeBadge = starHelper::getAnimation("gradeSelect", ATLAS, 30, false);
        gradeBadge->stop();
        // Only a session grade of 1 to 5 names a frame; the test edition has none.
        const std::string& grade = SessionConstants::GRADE;
        bool known = grade.size() == 1 && grade[0] >= '1' && grade[0] <= '5';
        // Frames count from zero, so grade "3" gives '3' - '1' = frame 2. The range test before it
        // keeps the index within 0 to 4.
        if (known) gradeBadge->setCurrentFrame(grade[0] - '1');
        gradeBadge->setVisible(known);
        gradeBadge->setX(starHelper::getXPos(180));
        gradeBadge->setY(starHelper::getYPos(155));
        addChild(gradeBadge);
    }

    tub = starHelper::getImage("tub0000", ATLAS);
    tub->setX(starHelper::getXPos(260));
    tub->setY(starHelper::getYPos(550));
    addChild(tub);

    settingsBtn = makeButton("settingsBtn0000", 740, 655);
    reportBtn = makeButton("reportBtn0000", 635, 655);
    moreGamesBtn = makeButton("moreGames0000", 870, 35);
    parentBtn = makeButton("parentBtn0000", 530, 655);
    feedbackBtn = makeButton("feedbackBtn0000", 20, universal ? 625 : 515);
    gameBtn = makeButton("gameBtn0000", 850, 600);
    // Replaces the position makeButton has just set but relies on the pivot it left. It also has
    // to run before the scale is set to 0 below.
    standByBottomRight(gameBtn, 850, 600);
    // The larger best score (player 2's when equal), left-aligned on the side-game button.
    double best = std::max(AppConstants::bestScore1, AppConstants::bestScore2);
    bestScoreText = starHelper::getTextField(50, 30, NumberText::shortest(best), 10);
    bestScoreText->setHAlign(engine::gfx::HAlign::Left);
    bestScoreText->setX(starHelper::getHDXPos(130));
    bestScoreText->setY(starHelper::getHDYPos(134));
    // As a child of the button the text uses the button's own coordinates, and it grows in and
    // moves with it.
    gameBtn->addChild(bestScoreText);
    for (const ButtonPtr& b : {settingsBtn, reportBtn, moreGamesBtn, parentBtn, feedbackBtn, gameBtn}) addChild(b);
    // moreGamesBtn is left out on purpose of this list and of the one in growIn(), so it shows at
    // full size at once. The two lists must agree: a button shrunk here but missing there would
    // stay invisible.
    for (const ButtonPtr& b : {settingsBtn, reportBtn, parentBtn, feedbackBtn, gameBtn}) b->setScale(0);

    buildSlot(slots[0], 1, 400, 485);
    buildSlot(slots[1], 2, 700, 485);

    showerHead = starHelper::getAnimation("showerHead", "preLoad4", 30, false);
    showerHead->stop();
    // Without looping the clip finishes after one run, and the COMPLETE listener below then takes
    // it off the juggler that onShower() puts it on.
    showerHead->setLoop(false);
    starHelper::setPivot(showerHead);
    showerHead->setX(starHelper::getXPos(908));
    showerHead->setY(starHelper::getYPos(352));
    showerHead->setRotation(radians(34.4));
    addChild(showerHead);
    StarEventHelper::addTouchEventListener(showerHead, StarEventHelper::ENDED,
                                           {scope(), [this](TouchEvent&) { onShower(); }});
    showerHead->addEventListener(engine::display::Event::COMPLETE, scope(), [this](engine::display::Event&) {
        showerHead->stop();
        Juggler::main().remove(showerHead.get());
    });

    popBubble = starHelper::getAnimation("popBubble", ATLAS, 30, false);
    popBubble->stop();
    // The design space is 768 high, so 1000 keeps the bubble below the screen until
    // riseFirstBubble() gives it a real place.
    popBubble->setY(starHelper::getYPos(1000));
    addChild(popBubble);
}

// number counts from 1, while the slots array counts from 0. It also selects the face: frames 0
// and 1 are the empty looks of slots 1 and 2. Coins and grade texts are made just for a stored
// record, so their pointers may stay null.
void SplashScreen_VC::buildSlot(Slot& slot, int number, double x, double y) {
    slot.number = number;
    slot.holder = std::make_shared<engine::display::DisplayObjectContainer>();
    slot.overlay = starHelper::getImage("userOverlay0000", ATLAS);
    slot.overlay->setX(starHelper::getHDXPos(90));
    slot.overlay->setY(starHelper::getHDYPos(5));
    // The overlay's visibility doubles as the mark of a filled slot: fillSlot() turns it on and
    // traceOffers() reads it.
    slot.overlay->setVisible(false);
    slot.holder->addChild(slot.overlay);
    slot.face = starHelper::getAnimation("user1", ATLAS, 30, false);
    slot.face->stop();
    slot.face->setCurrentFrame(number - 1);
    slot.holder->addChild(slot.face);
    slot.editCorner = std::make_shared<engine::display::Quad>(starHelper::getHDXPos(35), starHelper::getHDYPos(35));
    // Alpha 0 hides the quad but leaves it in place as a touch target; setting it invisible
    // instead would also end its touches.
    slot.editCorner->setAlpha(0);
    slot.editCorner->setX(starHelper::getHDXPos(215));
    slot.editCorner->setY(starHelper::getHDYPos(30));
    slot.holder->addChild(slot.editCorner);

    // The texts' boxes stand about the slot's centre by their top-left corners (across, the name
    // plate's middle; down, the face's); a text field is placed by its box's centre.
    const double cx = slot.overlay->x() + slot.overlay->width() / 2, cy = slot.face->height() / 2;
    auto boxAt = [](const std::shared_ptr<engine::display::TextField>& text, double left, double top, double w, double h) {
        // Shifts a left edge to a centre by half the box. The name box starts 35 left of cx and is
        // 120 wide, so its centre lies at cx - 35 + 60 = cx + 25, in design units.
        text->setX(left + starHelper::getHDXPos(w) / 2);
        text->setY(top + starHelper::getHDYPos(h) / 2);
    };
    slot.nameText = starHelper::getTextField(120, 25, "", 15);
    boxAt(slot.nameText, cx - starHelper::getHDXPos(35), cy - starHelper::getHDYPos(45), 120, 25);
    slot.holder->addChild(slot.nameText);
    // Coins and grade come from the record as it stands when the view is made.
    if (auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, PlayStartHelper::playerKey(number));
        record && record->is_object()) {
        // The is_object() test above matters because value() throws on JSON that is not an object.
        // A record without these fields falls back to 0 coins and an empty grade.
        slot.coinsText = starHelper::getTextField(50, 25, BackendHelper::recordText(record->value("globalCoins", json(0))), 15);
        boxAt(slot.coinsText, cx - starHelper::getHDXPos(25), cy - starHelper::getHDYPos(15), 50, 25);
        slot.holder->addChild(slot.coinsText);
        slot.gradeText = starHelper::getTextField(120, 40, "Grade " + BackendHelper::recordText(record->value("grade", json(""))), 10);
        slot.gradeText->setColor(0xFFFF00);
        boxAt(slot.gradeText, cx - starHelper::getHDXPos(35), cy + starHelper::getHDYPos(10), 120, 40);
        slot.holder->addChild(slot.gradeText);
    }
    // Added last, so it lies over the face and the texts and takes their touches. It ends at 210
    // across and the edit corner starts at 215, so the corner stays free for its own listener.
    slot.playArea = std::make_shared<engine::display::Quad>(starHelper::getHDXPos(210), starHelper::getHDYPos(100));
    slot.playArea->setAlpha(0);
    slot.holder->addChild(slot.playArea);

    // Done after the children are in, so that the pivot is taken from the complete slot, and
    // before the scale drops to 0, which would spoil the placing.
    standAt(slot.holder, x, y);
    slot.holder->setScale(0);
    addChild(slot.holder);

    const std::size_t index = std::size_t(number - 1);
    auto touch = [this, index](TouchEvent& e) { onSlotTouch(slots[index], e); };
    StarEventHelper::addTouchEventListener(slot.playArea, StarEventHelper::BEGAN, {scope(), touch});
    StarEventHelper::addTouchEventListener(slot.playArea, StarEventHelper::ENDED, {scope(), touch});
    StarEventHelper::addTouchEventListener(slot.editCorner, StarEventHelper::ENDED,
                                           {scope(), [this, index](TouchEvent&) { onEditCorner(slots[index]); }});
}

// Expects a freshly built view and mostly schedules: the steps run later, in order of their delays
// and not of these lines.
void SplashScreen_VC::start() {
    popBubble->play();
    Juggler::main().add(popBubble);
    attachPopBubble();
    // The ten bubbles are due at 0, 0.1 and so on up to 0.9 seconds. addFlag is read when each one
    // is due, so clearing it midway stops the rest.
    for (int i = 0; i < 10; ++i)
        Juggler::main().delayedCall(0.1 * i, [this, i] { if (addFlag) addBackgroundBubble(i); }, scope());
    after(0.05, &SplashScreen_VC::riseFirstBubble);
    // Once everything has grown in, the screen trace tells what the screen offers.
    after(GROW_SECONDS + 0.1, &SplashScreen_VC::traceOffers);
    // Grow-in and the current player at 0 ms; the pop bubble and the slots' players at 50 ms.
    after(0, &SplashScreen_VC::growIn);
}

void SplashScreen_VC::traceOffers() {
    // Scheduled for 0.4 seconds, when the 0.3 second growth is over and the slots have been filled
    // at 0.05. Running it earlier would report slots as empty and measure objects still growing.
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    // A slot is named by its number, never by the nickname on it.
    std::vector<PlayTrace::Offer> offered;
    for (const Slot& slot : slots) {
        const std::string number = std::to_string(slot.number);
        const bool filled = slot.overlay && slot.overlay->visible();
        // A filled first slot with 120 coins is offered as "slot 1 player coins 120", followed by
        // "edit 1"; an empty slot gets no edit entry, since its corner does nothing.
        std::string name = "slot " + number + (filled ? " player" : " empty");
        if (slot.coinsText) name += " coins " + slot.coinsText->text();
        if (slot.playArea) offered.push_back({name, PlayTrace::stageCentre(*slot.playArea)});
        if (filled && slot.editCorner) offered.push_back({"edit " + number, PlayTrace::stageCentre(*slot.editCorner)});
    }
    for (const auto& [name, button] : {std::pair<std::string, ButtonPtr>{"side game best " + bestScoreText->text(), gameBtn},
                                       {"report", reportBtn}, {"settings", settingsBtn}, {"parents", parentBtn},
                                       {"feedback", feedbackBtn}, {"more games", moreGamesBtn}})
        if (button && button->visible()) offered.push_back({name, PlayTrace::stageCentre(*button)});
    trace->offers("home", offered);
}

void SplashScreen_VC::growIn() {
    for (const auto& object : std::initializer_list<std::shared_ptr<engine::display::DisplayObject>>{
             settingsBtn, reportBtn, parentBtn, feedbackBtn, gameBtn, slots[0].holder, slots[1].holder})
        FWHelper::scaleUp(object, 1, 1, GROW_SECONDS, 0, 0);
    chooseCurrentPlayer();
}

void SplashScreen_VC::riseFirstBubble() {
    // The rise plays once per run, at the first showing that has a player.
    const bool anyPlayer = !AppConstants::user1.empty() || !AppConstants::user2.empty();
    if (anyPlayer && AppConstants::popFlag) {
        // popFlag is shared state and outlives this view, so a home screen built later in the run
        // takes the other branch and shows the bubble already in place.
        AppConstants::popFlag = false;
        popBubble->setX(starHelper::getXPos(400));
        popBubble->setY(starHelper::getYPos(600));
        // The bubble can be popped during its four-second rise. The weak pointer lets it go then,
        // and the settling move from 70 down to 115 is skipped.
        std::weak_ptr<engine::display::MovieClip> weakBubble = popBubble;
        Juggler::main()
            .tween(popBubble, 4.0)
            ->animate(Property::X, starHelper::getXPos(630))
            .animate(Property::Y, starHelper::getYPos(70))
            .onComplete([weakBubble] {
                if (auto b = weakBubble.lock()) Juggler::main().tween(b, 2.0)->animate(Property::Y, starHelper::getYPos(115));
            });
    } else {
        // The same spot at which the long rise comes to rest, (630, 115).
        popBubble->setX(starHelper::getXPos(630));
        popBubble->setY(starHelper::getYPos(115));
        FWHelper::scaleUp(popBubble, 1, 1, GROW_SECONDS, 0, 0);
    }
    fillSlot(slots[0], AppConstants::user1);
    fillSlot(slots[1], AppConstants::user2);
}

void SplashScreen_VC::fillSlot(Slot& slot, const std::string& nickname) {
    // An empty nickname means a free slot, which keeps the look buildSlot() gave it.
    if (nickname.empty()) return;
    slot.nameText->setText(nickname);
    // The filled faces follow the two empty ones: slot 1 goes from frame 0 to 2, slot 2 from frame
    // 1 to 3.
    slot.face->setCurrentFrame(slot.number + 1);
    slot.overlay->setVisible(true);
}

void SplashScreen_VC::addBackgroundBubble(int i) {
    auto bubble = starHelper::getAnimation("singleBubble", ATLAS);
    bubble->setName("bubble" + std::to_string(i));
    // The bubbles are decoration and must not catch touches meant for what lies behind them.
    bubble->setTouchable(false);
    // A random draw of 0.5 gives x = 320 + 250 = 570, and for the height 600 + 10 = 610.
    bubble->setX(starHelper::getXPos(320 + random() * 500));
    bubble->setY(starHelper::getYPos(600 + random() * 20));
    // In the tub's water: above the tub, below the buttons and slots.
    addChildAt(bubble, getChildIndex(tub.get()) + 1);
    bubbles.push_back(bubble);
}

void SplashScreen_VC::chooseCurrentPlayer() {
    // A reference, so the choice is written straight back to the shared curUser. With curUser 0,
    // no first nickname and a second one, it becomes 2 and the session takes SID2.
    int& cur = AppConstants::curUser;
    if (cur != 1 && cur != 2) cur = !AppConstants::user1.empty() ? 1 : !AppConstants::user2.empty() ? 2 : 0;
    // No current player, no player id: a reset player's id must not go on being used.
    SessionConstants::SID = cur == 1 ? AppConstants::SID1 : cur == 2 ? AppConstants::SID2 : std::string();
}

void SplashScreen_VC::onSlotTouch(Slot& slot, TouchEvent& event) {
    if (!controlsEnabled) return;
    if (event.getTouch(slot.playArea.get(), engine::display::TouchPhase::BEGAN)) {
        // The press just shrinks the slot a little as feedback; the action waits for the release,
        // which restores the size.
        slot.holder->setScale(0.95);
        return;
    }
    if (!event.getTouch(slot.playArea.get(), engine::display::TouchPhase::ENDED)) return;
    slot.holder->setScale(1);
    const std::string n = std::to_string(slot.number);
    const std::string& nickname = slot.number == 1 ? AppConstants::user1 : AppConstants::user2;
    if (!nickname.empty()) {
        // Player and id are set before the event goes out, so its handler finds the tapped player
        // already current. Both filled slots send the same event, and curUser is what tells them
        // apart.
        AppConstants::curUser = slot.number;
        SessionConstants::SID = slot.number == 1 ? AppConstants::SID1 : AppConstants::SID2;
        BackendHelper::logDeviceEvents("SplashScreen-Player" + n + "Clicked ");
        dispatchEventWith(std::string(AppConstants::POP_PRESSED));
    } else {
        BackendHelper::logDeviceEvents("SplashScreen-AddPlayer" + n + "Clicked");
        // An empty slot leaves curUser alone and names itself by the event it sends.
        dispatchEventWith(std::string(slot.number == 1 ? AppConstants::PLAYER1_CLICKED : AppConstants::PLAYER2_CLICKED));
    }
}

void SplashScreen_VC::onEditCorner(Slot& slot) {
    if (!controlsEnabled) return;
    const std::string& nickname = slot.number == 1 ? AppConstants::user1 : AppConstants::user2;
    // Nothing to edit in an empty slot. An edit also leaves the current player unchanged.
    if (nickname.empty()) return;
    BackendHelper::logDeviceEvents("SplashScreen-EditPlayer" + std::to_string(slot.number) + "Clicked");
    dispatchEventWith(
        std::string(slot.number == 1 ? AppConstants::PLAYER1_EDIT_CLICKED : AppConstants::PLAYER2_EDIT_CLICKED));
}

void SplashScreen_VC::onShower() {
    if (showerUsed) return;
    // Set for good, so the shower runs once in the life of a view.
    showerUsed = true;
    for (int i = 0; i < 10; ++i) {
        auto drop = starHelper::getAnimation("singleBubble", ATLAS, 30, false);
        drop->stop();
        drop->setRotation(radians(-134.4));
        drop->setTouchable(false);
        // The ten drops stand 10 units apart, from 800 to 890, each at a slightly different
        // height.
        drop->setX(starHelper::getXPos(800 + 10 * i));
        drop->setY(starHelper::getYPos(425 + random() * 30));
        addChild(drop);
        // The callback holds the drop weakly and takes it off the view when the fall ends; until
        // then the view's child list keeps it.
        std::weak_ptr<engine::display::MovieClip> weakDrop = drop;
        Juggler::main()
            .tween(drop, 2.0)
            ->animate(Property::X, drop->x() - 80)
            .animate(Property::Y, drop->y() + 120)
            .animate(Property::SCALE_X, 1.5)
            .animate(Property::SCALE_Y, 1.5)
            .animate(Property::ALPHA, 0)
            .onComplete([weakDrop] {
                if (auto done = weakDrop.lock()) done->removeFromParent(true);
            });
    }
    // Added again to bring the head in front of the drops just created.
    addChild(showerHead);
    showerHead->setCurrentFrame(0);
    showerHead->play();
    Juggler::main().add(showerHead);
}

void SplashScreen_VC::attachPopBubble() {
    StarEventHelper::addTouchEventListener(popBubble, StarEventHelper::ENDED, {scope(), [this](TouchEvent&) { onPopBubble(); }});
}

void SplashScreen_VC::onPopBubble() {
    if (!controlsEnabled || !popBubble) return;
    // Looks at the stored records, not at the nicknames, to decide whether the hint to add a
    // player is due.
    const bool anyRecord = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1) ||
                           LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER2);
    if (!anyRecord) showAddHint();
    // The local pointer keeps the bubble alive for its burst while the member is already null, so
    // a second tap or a change of controls in between cannot reach it.
    auto bubble = popBubble;
    popBubble.reset();
    FWHelper::addPopAnim(bubble, {}, starHelper::getHDXPos(80) - bubble->width() / 2,
                         starHelper::getHDYPos(80) - bubble->height() / 2);
    // The bubble's own follow-up: a pending action of a button is never replaced by it.
    after(0.2, &SplashScreen_VC::spawnPopBubble);
}

void SplashScreen_VC::spawnPopBubble() {
    popBubble = starHelper::getAnimation("popBubble", ATLAS);
    starHelper::setPivot(popBubble);
    popBubble->setX(starHelper::getXPos(random() * 1024));
    popBubble->setY(starHelper::getYPos(600));
    // Controls may have been switched during the 0.2 seconds without a bubble, when
    // setControlsEnabled() had none to change, so the new one takes over the current state.
    popBubble->setTouchable(controlsEnabled);
    addChild(popBubble);
    // The listener belonged to the burst bubble, so each new one needs its own.
    attachPopBubble();
    Juggler::main()
        .tween(popBubble, 4.0)
        ->animate(Property::X, starHelper::getXPos(630))
        .animate(Property::Y, starHelper::getYPos(70));
}

void SplashScreen_VC::showAddHint() {
    if (addPop) return;
    auto stage = starHelper::stageRef;
    // The hint is placed on the stage, not in this view, so it does not leave with the view's
    // children: removeAddHint() has to take it off.
    if (!stage) return;
    addPop = starHelper::getImage("addChild0000", ATLAS);
    const auto& holder = slots[0].holder;
    double x = holder->x() - starHelper::getXPos(300), y = holder->y() - starHelper::getYPos(160);
    addPop->setX(x);
    addPop->setY(y);
    stage->addChild(addPop);
    // 0.5 s up and left, 0.5 s back, without end; the tween goes with the picture.
    Juggler::main()
        .tween(addPop, 0.5)
        ->animate(Property::X, x - starHelper::getHDXPos(20))
        .animate(Property::Y, y - starHelper::getHDYPos(20))
        .yoyo()
        .repeat(-1)
        .tieTo(scope());
}

void SplashScreen_VC::removeAddHint() {
    if (!addPop) return;
    starHelper::remove(addPop);
    addPop.reset();
}

// Creates a new object without listeners, so whoever handles the button's taps has to attach to it
// again.
void SplashScreen_VC::addParentBtn() {
    parentBtn = makeButton("parentBtn0000", 530, 655);
    parentBtn->setTouchable(controlsEnabled);
    addChild(parentBtn);
}

void SplashScreen_VC::setControlsEnabled(bool enabled) {
    // The flag backs up the touchable settings: the handlers for slots, corners and the pop bubble
    // test it themselves, and later objects copy it.
    controlsEnabled = enabled;
    for (const ButtonPtr& b : {reportBtn, settingsBtn, parentBtn, feedbackBtn, moreGamesBtn, gameBtn})
        if (b) b->setTouchable(enabled);
    for (Slot& slot : slots) {
        slot.playArea->setTouchable(enabled);
        slot.editCorner->setTouchable(enabled);
    }
    if (popBubble) popBubble->setTouchable(enabled);
}

// Takes off the hint, the listed pieces and the background bubbles; the other pieces stay children
// of the view. The null test covers a pop bubble that has just burst.
void SplashScreen_VC::remove() {
    removeAddHint();
    for (const auto& object : std::initializer_list<std::shared_ptr<engine::display::DisplayObject>>{
             background, popBubble, slots[0].holder, slots[1].holder, settingsBtn, reportBtn, parentBtn, gameBtn})
        if (object) starHelper::remove(object);
    for (const auto& bubble : bubbles) starHelper::remove(bubble);
    bubbles.clear();
}

}  // namespace zumora
