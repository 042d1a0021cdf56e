#include "view/components/StoreTroubleView.h"

#include "model/AppConstants.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
constexpr const char* ATLAS = "ReportCardAssets";
// Panel-relative, in design units (doubled in HD): the panel is 780 x 580.
constexpr double PANEL_MIDDLE = 390;
constexpr double LINE_WIDTH = 700;
}  // namespace

std::shared_ptr<StoreTroubleView> StoreTroubleView::create(const StoreTrouble& trouble) {
    std::shared_ptr<StoreTroubleView> view(new StoreTroubleView());
    view->build();
    view->show(trouble);
    return view;
}

void StoreTroubleView::build() {
    backdrop = std::make_shared<BlackBG>();
    addChild(backdrop);
    panel = std::make_shared<engine::display::DisplayObjectContainer>();
    panel->addChild(starHelper::getImage("parentGateOverlay0000", ATLAS));

    auto title = starHelper::getTextField(LINE_WIDTH, 60, TITLE, 32, "dimboFWHD");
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

    // Where the grown-ups' panels stand: design y 100, higher and moved across in the wide classes.
    double x = starHelper::getHDXPos(150), y = starHelper::getYPos(100);
    if (AppConstants::aspectRatio == "16X9") x += 30, y -= 50;
    if (AppConstants::aspectRatio == "3X2") x -= 50, y -= 50;
    panel->setX(x);
    panel->setY(y);
    addChild(panel);
}

void StoreTroubleView::show(const StoreTrouble& trouble) {
    for (auto* line : {&what, &where, &advice}) {
        if (*line) (*line)->removeFromParent(true);
        line->reset();
    }
    auto place = [this](const std::string& text, double y, double height, double size) {
        auto field = starHelper::getTextField(LINE_WIDTH, height, text, size, "dimboFWHD");
        field->setX(starHelper::getHDXPos(PANEL_MIDDLE));
        field->setY(starHelper::getHDYPos(y));
        field->setTouchable(false);
        panel->addChildAt(field, 1);
        return field;
    };
    what = place(trouble.what + ": " + trouble.why + ".", 200, 50, 24);
    where = place(trouble.where.string(), 260, 40, 18);
    advice = place(trouble.advice, 340, 50, 24);
}

}  // namespace zumora
