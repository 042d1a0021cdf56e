/*
 * Draws as many copies of one clip as the number's ones digit, all stopped on the same frame.
 */
#include "view/figures/ImageDisplay.h"

#include "view/figures/FigureText.h"
#include "view/figures/PanelAtlas.h"
#include "engine/core/Trace.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
double H(double v) { return starHelper::getHDXPos(v); }
}  // namespace

int ImageDisplay::count(const std::string& _num) {
    const long n = FigureText::wholeValue(_num);
    // 23 gives 3, while 10 and negative numbers give 0.
    return n < 0 ? 0 : int(n % 10);
}

ImageDisplay::ImageDisplay(const std::string&, const std::string& _num, int rndNum) {
    if (FigureText::wholeValue(_num) >= 10) engine::core::Trace::log("display", "a picture count shows up to 9 pictures: " + _num);
    const int n = count(_num);
    for (int i = 0; i < n; ++i) {
        // The clip stays off the juggler because it only shows one fixed frame.
        auto picture = starHelper::getAnimation(CLIP, PanelAtlas::name(), 30, false);
        picture->stop();
        picture->setCurrentFrame(rndNum);
        // Index 7 lands in column 2 of row 1, spaced by the picture's own size.
        picture->setX(H(10) + picture->width() * (i % 5));
        picture->setY(H(130) + picture->height() * (i / 5));
        addChild(picture);
    }
}

}  // namespace zumora
