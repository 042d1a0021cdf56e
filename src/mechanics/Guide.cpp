/*
 * Builds one number line marker and fits its text into the head. The constructor adds the marker
 * picture, then a holder over it, and then treats the text as empty, a place letter or a text to
 * show.
 */
#include "mechanics/Guide.h"

#include "frame/Effects.h"
#include "view/components/StarTextView.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

double H(double v) { return starHelper::getHDXPos(v); }
double V(double v) { return starHelper::getHDYPos(v); }

// Letters stand for places still to be found: their label shows the marker only.
bool isPlaceLetter(const std::string& text) { return text == "A" || text == "B" || text == "C" || text == "D"; }

}  // namespace

Guide::Guide(const std::string& text) {
    setTouchable(false);
    if (!text.empty()) value = text;
    bg = starHelper::getImage("guide0000", "SplashScreenAssets");
    bg->setX(H(-38));
    bg->setY(V(-90));
    addChild(bg);
    labelHolder = std::make_shared<engine::display::DisplayObjectContainer>();
    labelHolder->setY(V(-45) - (starHelper::isHD() ? 10 : 0));
    addChild(labelHolder);
    if (text.empty()) {
        labelHolder->setScale(1.0 / 3);
        return;
    }
    // The value is already set here, so GuideHelper still stacks a later label at this place above
    // a letter.
    if (isPlaceLetter(text)) {
        labelHolder->setScale(1.4);
        return;
    }
    auto label = std::make_shared<StarTextView>(text, "dimboFW", StarTextView::LINE_POP, 25, 0xFFFFFF);
    label->setX(H(5));
    labelHolder->addChild(label);
    // A fraction such as "3/4", or a text with a question mark, is fitted into 100 by 140 design
    // units; "12" gets 70 by 70.
    const bool tall = text.find('/') != std::string::npos || text.find('?') != std::string::npos;
    FWHelper::resizeMe(label, tall ? H(100) : H(70), tall ? V(140) : V(70), true);
}

}  // namespace zumora
