/*
 * Builds a grade box from a stopped clip with two text fields over it; the clip's current frame is
 * the only record of whether the box is chosen.
 */
#include "view/components/GradeBox.h"

#include <string>

#include "view/display/starHelper.h"

namespace zumora {

std::shared_ptr<GradeBox> GradeBox::create(int grade) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<GradeBox> box(new GradeBox());
    box->digit = grade;
    box->setName("Grade" + std::to_string(grade));
    box->holder = starHelper::getAnimation("dateHolder", "ReportCardAssets", 30, false);
    // Left playing, the clip would change frames by itself, and chosen() reads the frame.
    box->holder->stop();
    box->holder->setScale(1.2);
    box->addChild(box->holder);
    const double w = box->holder->width() * 1.2, h = box->holder->height() * 1.2;
    auto label = starHelper::getTextField(80, 30, "Grade", 20);
    label->setX(w / 2);
    label->setY(h * 0.32);
    label->setTouchable(false);
    box->addChild(label);
    auto number = starHelper::getTextField(60, 36, std::to_string(grade), 25);
    number->setColor(0xFFFB8D);
    number->setX(w / 2);
    number->setY(h * 0.64);
    number->setTouchable(false);
    box->addChild(number);
    return box;
}

void GradeBox::setChosen(bool chosen) { holder->setCurrentFrame(chosen ? 1 : 0); }

}  // namespace zumora
