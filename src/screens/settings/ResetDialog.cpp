/*
 * Builds a yes/no panel over a dark backdrop that is shared with other views, and gives that
 * backdrop back on disposal. build borrows it, so disposeContent has to let go of it before the
 * base class disposes of the rest.
 */
#include "screens/settings/ResetDialog.h"

#include <string>

#include "frame/Effects.h"
#include "model/AppConstants.h"
#include "view/components/BlackBG.h"
#include "view/display/starHelper.h"
#include "view/components/Overlays.h"

namespace zumora {

namespace {
constexpr const char* ATLAS = "ReportCardAssets";
}  // namespace

std::shared_ptr<ResetDialog> ResetDialog::create(int slot) {
    std::shared_ptr<ResetDialog> dialog(new ResetDialog());
    dialog->build(slot);
    return dialog;
}

void ResetDialog::build(int slot) {
    // Adding the shared backdrop here takes it from wherever it was.
    addChild(BlackBG::shared());
    resetMC = std::make_shared<engine::display::DisplayObjectContainer>();
    auto frame = starHelper::getImage("resetBG0000", ATLAS);
    resetMC->addChild(frame);
    const double w = frame->width(), h = frame->height();
    auto question = starHelper::getTextField(420, 103, "Are you sure you want to reset player " + std::to_string(slot) + "?",
                                             20, "dimboFW");
    question->setTouchable(false);
    question->setX(w / 2);
    question->setY(h * 0.36);
    resetMC->addChild(question);
    yesBtn = starHelper::getButton(ATLAS, "yesBtn0000");
    noBtn = starHelper::getButton(ATLAS, "noBtn0000");
    // Buttons are placed by their left edge, so taking off half the width centres them at 27% and
    // 73% of the frame: with a frame 500 wide and buttons 100 wide, x is 85 and 315.
    yesBtn->setX(w * 0.27 - yesBtn->width() / 2);
    noBtn->setX(w * 0.73 - noBtn->width() / 2);
    for (const auto& button : {yesBtn, noBtn}) {
        button->setY(h * 0.72 - button->height() / 2);
        resetMC->addChild(button);
    }
    starHelper::setPivot(resetMC);
    resetMC->setX(starHelper::getXPos(498.5));
    resetMC->setY(starHelper::getYPos(413.9));
    addChild(resetMC);
    FWHelper::scaleUp(resetMC, 1.2, 1.2, 0.1, 0, 0);
}

void ResetDialog::disposeContent() {
    // The parent check matters because another view may have taken the backdrop since; it is then
    // left where it is.
    if (Overlays::shared().blackBG && Overlays::shared().blackBG->parent().get() == this) Overlays::shared().blackBG->removeFromParent();
    ScopedContainer::disposeContent();
}

}  // namespace zumora
