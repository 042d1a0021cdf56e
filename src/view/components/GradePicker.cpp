/*
 * Builds a panel of five grade boxes over a touchable backdrop and turns the first touch into a
 * single outcome event. A touch on a box or on the backdrop goes through leave(), which slides the
 * panel out and dispatches the event when the slide ends. The leaving flag is shared by both touch
 * handlers, so whichever runs first decides the outcome.
 */
#include "view/components/GradePicker.h"

#include "model/AppConstants.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"

namespace zumora {

using engine::anim::Easing;
using engine::anim::Juggler;
using engine::anim::Property;

std::shared_ptr<GradePicker> GradePicker::create() {
    // Building is a separate step because scope() is needed for the listeners, and the picker must
    // already be held by a shared_ptr by then.
    std::shared_ptr<GradePicker> picker(new GradePicker());
    picker->build();
    return picker;
}

void GradePicker::build() {
    backdrop = std::make_shared<BlackBG>();
    addChild(backdrop);
    StarEventHelper::addTouchEventListener(backdrop, StarEventHelper::ENDED,
                                           {scope(), [this](engine::display::TouchEvent&) { onSideClicked(); }});

    panel = std::make_shared<engine::display::DisplayObjectContainer>();
    auto frame = starHelper::getImage("parentGateOverlay0000", "ReportCardAssets");
    frame->setScale(0.8);
    panel->addChild(frame);
    const double w = frame->width() * 0.8, h = frame->height() * 0.8;
    auto title = starHelper::getTextField(600, 60, "Select Grade", 30, "dimboFWHD");
    title->setX(w / 2);
    title->setY(starHelper::getHDYPos(70));
    panel->addChild(title);
    for (int g = 1; g <= 5; ++g) {
        auto box = GradeBox::create(g);
        // Grades 1 to 3 in the first row, 4 and 5 set in under them, 150 lower.
        const bool first = g <= 3;
        const double step = starHelper::getHDXPos(150);
        // Each row is a run of cells one step wide, centred on the panel. With w 600 and step 150,
        // the row of three starts at 75 (cells at 75, 225, 375) and the row of two at 150 (cells
        // at 150, 300); each box is then centred in its cell.
        const double rowX = first ? w / 2 - step * 1.5 : w / 2 - step;
        box->setX(rowX + step * (first ? g - 1 : g - 4) + (step - box->width()) / 2);
        box->setY(starHelper::getHDYPos(first ? 130 : 280));
        panel->addChild(box);
        boxes[std::size_t(g - 1)] = box;
        StarEventHelper::addTouchEventListener(
            box, StarEventHelper::ENDED, {scope(), [this, g](engine::display::TouchEvent&) { onGradeBoxClicked(g); }});
    }
    panel->setX(starHelper::getXPos(512) - w / 2);
    // Starts above the top edge, so that the tween below drops it into view.
    panel->setY(-h);
    addChild(panel);
    double restY = starHelper::getYPos(100);
    if (AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2") restY -= 50;
    Juggler::main().tween(panel, SLIDE_SECONDS, &Easing::backOut)->animate(Property::Y, restY);
}

// The grade must be 1 to 5, as it indexes boxes without a check. newGrade is written before
// leave(), so a listener to the outcome can already read it.
void GradePicker::onGradeBoxClicked(int grade) {
    if (leaving) return;
    boxes[std::size_t(grade - 1)]->setChosen(true);
    newGrade = grade;
    leave(ON_GRADE_CHANGE);
}

void GradePicker::onSideClicked() {
    if (leaving) return;
    leave(ON_CANCEL);
}

// The outcome is kept as a bare pointer until the slide ends, so it must be a string that outlives
// the tween, as the two class constants do.
void GradePicker::leave(const char* outcome) {
    leaving = true;
    const double top = -(starHelper::getHDYPos(90) + panel->height());
    Juggler::main()
        .tween(panel, SLIDE_SECONDS, &Easing::backIn)
        ->animate(Property::Y, top)
        .onComplete([this, outcome] {
            // The caller may let go of the picker while it hears the outcome.
            auto keep = self();
            dispatchEventWith(outcome);
        })
        .tieTo(scope());
}

}  // namespace zumora
