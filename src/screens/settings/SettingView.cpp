/*
 * Builds the panel one stage height below its place, then tweens it up to y 0. Taps pass a common
 * guard that needs the slide to be finished and no confirmation to be open. The sound and music
 * switches change the flags in AppConstants right here, while resets, the update and going back
 * leave as events for a listener to carry out. When a PlayTrace is current, the panel also reports
 * what it offers and what was tapped.
 */
#include "screens/settings/SettingView.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "frame/PlayTrace.h"
#include "model/AppConstants.h"
#include "view/components/BackBtn.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "view/sound/MusicHelper.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

namespace {
constexpr const char* ATLAS = "ReportCardAssets";
}  // namespace

// A shared_ptr owns the view before build() runs, because build() hands self() to the tween. The
// private constructor holds outside callers to this order.
std::shared_ptr<SettingView> SettingView::create() {
    std::shared_ptr<SettingView> view(new SettingView());
    view->build();
    return view;
}

// The clip is paused because its frames serve as states picked with setCurrentFrame(), not as an
// animation to play.
std::shared_ptr<engine::display::MovieClip> SettingView::control(const char* prefix, double y) {
    auto clip = starHelper::getAnimation(prefix, ATLAS, 30, false);
    clip->pause();
    starHelper::setPivot(clip);
    clip->setX(AppConstants::DEVICE_WIDTH / 2);
    clip->setY(y);
    addChild(clip);
    return clip;
}

void SettingView::onTap(const std::shared_ptr<engine::display::DisplayObject>& object, std::function<void()> action) {
    // The guard is evaluated at the tap, not at registration, so listeners can be attached before
    // the panel has arrived. The dialog test is needed because the confirmation is added to the
    // stage and the panel's own controls stay in place meanwhile.
    StarEventHelper::addTouchEventListener(object, StarEventHelper::BUTTON,
                                           {scope(), [this, action = std::move(action)](engine::display::TouchEvent&) {
                                               if (hasArrived && !dialog) action();
                                           }});
}

void SettingView::build() {
    setY(AppConstants::DEVICE_HEIGHT);
    auto background = starHelper::getImage("gameBG");
    background->setWidth(AppConstants::DEVICE_WIDTH);
    background->setHeight(AppConstants::DEVICE_HEIGHT);
    addChild(background);
    // MapDrawing::newBackground() takes off whatever picture is stored here, so this one goes when
    // a map screen makes its own.
    AppConstants::macromicroBG = background;

    auto panel = starHelper::getImage("settingsBG0000", ATLAS);
    panel->setX((AppConstants::DEVICE_WIDTH - panel->width()) / 2);
    panel->setY((AppConstants::DEVICE_HEIGHT - panel->height()) / 2);
    addChild(panel);
    // One column down the panel, under its title.
    const double top = panel->y();
    // Rows are 90 HD units apart, measured from the panel's top edge: row 0 lies at 150, row 2 at
    // 330 and row 4 at 510.
    auto row = [top](int i) { return top + starHelper::getHDYPos(150 + 90 * i); };
    soundBtn = control("soundBtn", row(0));
    musicBtn = control("musicBtn", row(1));
    // Frame 0 shows on and frame 1 off. Both must match the flags from the start, since onSound()
    // and onMusic() flip the frame from its present value.
    soundBtn->setCurrentFrame(AppConstants::soundFlag ? 0 : 1);
    musicBtn->setCurrentFrame(AppConstants::musicFlag ? 0 : 1);
    resetBtn1 = control("reset_Btn1", row(2));
    resetBtn2 = control("reset_Btn2", row(3));
    onTap(soundBtn, [this] { onSound(); });
    onTap(musicBtn, [this] { onMusic(); });
    onTap(resetBtn1, [this] { onResetButton(1); });
    onTap(resetBtn2, [this] { onResetButton(2); });
    // On iOS and Android updateBtn stays null, so code that uses it has to test it first, as
    // traceOffers() does.
    if (!AppConstants::isIOS() && !AppConstants::isAndroid()) {
        // The picture is a plain pill; the label is written on it, as on the player form.
        auto update = starHelper::getButton(ATLAS, "updateBtn0000", "updateBtn0000", "Update levels");
        update->setLabelFormat("dimboFWHD", starHelper::getHDYPos(25), 0xFFFFFF);
        starHelper::setPivot(update);
        update->setX(AppConstants::DEVICE_WIDTH / 2);
        update->setY(row(4));
        addChild(update);
        updateBtn = update;
        onTap(updateBtn, [this] { onUpdate(); });
    }

    backBtn = std::make_shared<BackBtn>();
    starHelper::setPivot(backBtn);
    backBtn->setX(starHelper::getXPos(80));
    backBtn->setY(starHelper::getYPos(700));
    addChild(backBtn);
    backBtn->addEventListener(engine::display::Event::TRIGGERED, scope(), [this](engine::display::Event&) {
        // BackBtn reports TRIGGERED itself instead of going through onTap(), so the same guard is
        // repeated here.
        if (hasArrived && !dialog) onBack();
    });

    Juggler::main()
        .tween(self(), SLIDE_SECONDS)
        ->animate(Property::Y, 0)
        .onComplete([this] {
            // Set before SHIFTED goes out, so a listener that asks arrived() during the event
            // already gets true.
            hasArrived = true;
            traceOffers();
            dispatchEventWith(SHIFTED);
        })
        .tieTo(scope());
}

void SettingView::traceOffers() const {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<PlayTrace::Offer> offered;
    for (const auto& [name, object] : std::initializer_list<std::pair<const char*, std::shared_ptr<engine::display::DisplayObject>>>{
             {"sound", soundBtn}, {"music", musicBtn}, {"reset 1", resetBtn1}, {"reset 2", resetBtn2},
             {"update", updateBtn}, {"back", backBtn}})
        if (object) offered.push_back({name, PlayTrace::stageCentre(*object)});
    trace->offers(std::string("settings sound ") + (AppConstants::soundFlag ? "on" : "off") + " music " +
                      (AppConstants::musicFlag ? "on" : "off"),
                  offered);
}

void SettingView::say(const std::string& what) {
    if (PlayTrace* trace = PlayTrace::current()) trace->say("settings " + what);
}

void SettingView::onSound() {
    // Only the flag and the picture change here; a sound that is already playing is not touched.
    AppConstants::soundFlag = !AppConstants::soundFlag;
    soundBtn->setCurrentFrame(soundBtn->currentFrame() == 0 ? 1 : 0);
    say(std::string("sound ") + (AppConstants::soundFlag ? "on" : "off"));
}

void SettingView::onMusic() {
    AppConstants::musicFlag = !AppConstants::musicFlag;
    // The frame, not the flag, decides between pausing and resuming. The two agree because build()
    // sets the frame from the flag and this method flips both together.
    if (musicBtn->currentFrame() == 0) {
        musicBtn->setCurrentFrame(1);
        MusicHelper::pauseAll();
    } else {
        musicBtn->setCurrentFrame(0);
        // pauseAll() names no track, but resuming does: the menu music is what comes back while
        // this panel is open.
        MusicHelper::resume(MusicHelper::MENU);
    }
    say(std::string("music ") + (AppConstants::musicFlag ? "on" : "off"));
}

void SettingView::onResetButton(int slot) {
    // The yes handler reads the slot from curUser, so it has to be set by the time the dialog can
    // answer.
    curUser = slot;
    dialog = ResetDialog::create(slot);
    if (starHelper::stageRef) starHelper::stageRef->addChild(dialog);
    if (PlayTrace* trace = PlayTrace::current())
        trace->offers("settings reset " + std::to_string(slot) + " asked",
                      {{"yes", PlayTrace::stageCentre(*dialog->yesBtn)}, {"no", PlayTrace::stageCentre(*dialog->noBtn)}});
    dialog->yesBtn->addEventListener(engine::display::Event::TRIGGERED, scope(), [this](engine::display::Event&) {
        const int slot = curUser;
        say("reset " + std::to_string(slot));
        // The dialog is closed before the event goes out, so listeners find the panel without an
        // open confirmation.
        closeDialog();
        dispatchEventWith(slot == 1 ? RESET_PLAYER1 : RESET_PLAYER2);
    });
    dialog->noBtn->addEventListener(engine::display::Event::TRIGGERED, scope(),
                                    [this](engine::display::Event&) {
                                        say("reset kept");
                                        closeDialog();
                                    });
}

void SettingView::closeDialog() {
    if (dialog) dialog->removeFromParent(true);
    // Dropping the pointer also reopens the guard in onTap(), so the controls answer again.
    dialog.reset();
}

void SettingView::onUpdate() {
    say("update");
    dispatchEventWith(UPDATE_PRESSED);
}

void SettingView::onBack() {
    // Once: the pop takes the button away.
    hasArrived = false;
    // With hasArrived cleared first, the toggles, resets and update are deaf as well as the back
    // button while the listener handles this event.
    dispatchEventWith(BACK_PRESSED);
}

}  // namespace zumora
