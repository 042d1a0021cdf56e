/*
 * Splits the view into parts built once (backdrop, panel, title, button) and three text lines that
 * show() replaces for each trouble. The button changes nothing itself: it dispatches RETRY_PRESSED
 * and leaves the next step to the listener.
 */
#include "view/components/StoreTroubleView.h"

#include <algorithm>

#include "model/AppConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
constexpr const char* ATLAS = "ReportCardAssets";
// Panel-relative, in design units (doubled in HD): the panel is 780 x 580.
constexpr double PANEL_MIDDLE = 390;
// Centred on 390, a line runs from 40 to 740 and so keeps 40 units clear at each side of the
// panel.
constexpr double LINE_WIDTH = 700;
}  // namespace

std::shared_ptr<StoreTroubleView> StoreTroubleView::create(const StoreTrouble& trouble) {
    std::shared_ptr<StoreTroubleView> view(new StoreTroubleView());
    // build() must come first, since show() puts its lines into the panel made there.
    view->build();
    view->show(trouble);
    return view;
}

void StoreTroubleView::build() {
    // A backdrop of its own, not the shared one, because a display object can have only one parent
    // at a time.
    backdrop = std::make_shared<BlackBG>();
    addChild(backdrop);
    panel = std::make_shared<engine::display::DisplayObjectContainer>();
    panel->addChild(starHelper::getImage("parentGateOverlay0000", ATLAS));

    title = starHelper::getTextField(LINE_WIDTH, 60, TITLE, 32, "dimboFWHD");
    title->setX(starHelper::getHDXPos(PANEL_MIDDLE));
    title->setY(starHelper::getHDYPos(80));
    panel->addChild(title);

    tryAgainBtn = starHelper::getButton(ATLAS, "updateBtn0000", "updateBtn0000", TRY_AGAIN_LABEL);
    tryAgainBtn->setLabelFormat("dimboFWHD", starHelper::getHDYPos(28), 0xFFFFFF);
    starHelper::setPivot(tryAgainBtn);
    tryAgainBtn->setX(starHelper::getHDXPos(PANEL_MIDDLE));
    tryAgainBtn->setY(starHelper::getHDYPos(470));
    panel->addChild(tryAgainBtn);
    StarEventHelper::addTouchEventListener(tryAgainBtn, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { dispatchEventWith(RETRY_PRESSED); }});

    // In the middle of the screen, whatever its class.
    panel->setX(std::max(0.0, (AppConstants::DEVICE_WIDTH - panel->width()) / 2));
    // Measured once the panel has its contents: 580 high on a 768 screen gives y 94. A panel
    // larger than the screen starts at 0, keeping its top edge in view.
    panel->setY(std::max(0.0, (AppConstants::DEVICE_HEIGHT - panel->height()) / 2));
    addChild(panel);
}

void StoreTroubleView::show(const StoreTrouble& trouble) {
    // The pointers are null on the first call; later calls dispose of the old lines, which would
    // otherwise stay drawn under the new ones.
    for (auto* line : {&what, &where, &advice}) {
        if (*line) (*line)->removeFromParent(true);
        line->reset();
    }
    auto place = [this](const std::string& text, double y, double height, double size) {
        auto field = starHelper::getTextField(LINE_WIDTH, height, text, size, "dimboFWHD");
        field->setX(starHelper::getHDXPos(PANEL_MIDDLE));
        field->setY(starHelper::getHDYPos(y));
        field->setTouchable(false);
        // Index 1 is just above the panel picture, so the lines stay beneath the title and the
        // button.
        panel->addChildAt(field, 1);
        return field;
    };
    // The full stop is added here, so the reason should come without one.
    what = place(trouble.what + ": " + trouble.why + ".", 200, 50, 24);
    where = place(trouble.where.string(), 260, 40, 18);
    advice = place(trouble.advice, 340, 50, 24);
}

}  // namespace zumora
