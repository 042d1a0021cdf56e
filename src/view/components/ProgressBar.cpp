/*
 * Lays out three texts in one holder and puts the holder on the stage. Only the current number
 * changes later, through update(), which reads the shared question count. The class is not a
 * display object itself, so onRemove() must be called to take the holder down.
 */
#include "view/components/ProgressBar.h"

#include "model/AppConstants.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "maths/NumberText.h"
#include "model/LevelProxy.h"
#include "view/display/starHelper.h"

namespace zumora {


ProgressBar::ProgressBar() {
    box = std::make_shared<engine::display::DisplayObjectContainer>();
    box->setX(starHelper::getXPos(500));
    box->setY(starHelper::getYPos(50));
    auto outOf = starHelper::getTextField(130, 40, "Out of", 30, "dimboFWHD");
    outOf->setColor(0x72BCC9);
    box->addChild(outOf);
    current = starHelper::getTextField(80, 40, "", 30, "dimboFWHD");
    current->setColor(0xFFFB8D);
    current->setX(-(starHelper::isHD() ? 200 : 100));
    box->addChild(current);
    total = starHelper::getTextField(80, 40, NumberText::shortest(LevelProxy::LEVEL_QUES), 30, "dimboFWHD");
    total->setHAlign(engine::gfx::HAlign::Left);
    total->setX(starHelper::isHD() ? 240 : 125);
    box->addChild(total);
    // Without a stage the holder is still built and filled, but has no parent.
    if (auto stage = starHelper::stageRef) stage->addChild(box);
    update();
}

// The count is of completed questions, so 0 shows "1" and 4 shows "5".
void ProgressBar::update() { current->setText(NumberText::shortest(AppConstants::totalQuestions + 1)); }

void ProgressBar::onRemove() { box->removeFromParent(); }

}  // namespace zumora
