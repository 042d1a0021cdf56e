#include "view/figures/Underlined.h"

#include <algorithm>

#include "engine/display/Quad.h"

#include "view/figures/PanelAtlas.h"
#include "view/figures/FigureText.h"
#include "view/display/starHelper.h"
#include "view/components/NotationDrawing.h"

namespace zumora {

namespace {
double H(double v) { return starHelper::getHDXPos(v); }

// Glyph advances of the digit font leave "0" too loose and "1", "3", "5" too tight; these
// nudges even the row out.
double advanceNudge(char c) {
    switch (c) {
        case '0': return -H(5);
        case '.': return H(10);
        case '1': case '3': case '5': return H(4);
        default: return 0;
    }
}

constexpr int MAX_SHRINK_STEPS = 100;
constexpr double UNDERLINE_THICKNESS = 4;
constexpr double UNDERLINE_GAP = 3;
constexpr double MIN_SCALE = 0.05;
}  // namespace

Underlined::Underlined(const std::string& _ans, const std::string& _num) {
    // The backdrop is centred on the origin; the row's pivot (half its size, its pieces being
    // centred on their own positions) puts the digits a little right of the backdrop's middle.
    auto backdrop = starHelper::getImage("gsOverlay0000", PanelAtlas::name());
    starHelper::setPivot(backdrop);
    backdrop->setScale(0.5);
    addChild(backdrop);

    row = std::make_shared<engine::display::DisplayObjectContainer>();
    std::vector<double> xs;
    double x = 0;
    for (char c : _num) {
        auto digit = NotationDrawing::text(*row, 130, 70, 40, "dimboFWHD", std::string(1, c), x, 0);
        xs.push_back(x);
        x += NotationDrawing::textWidth(digit) + advanceNudge(c);
    }
    starHelper::setPivot(row);
    row->setX(backdrop->width() / 2 - H(15));
    row->setY(backdrop->height() / 2 - H(40));
    addChild(row);
    for (int step = 0; row->width() > H(230) && row->scaleX() - 0.01 >= MIN_SCALE && step < MAX_SHRINK_STEPS; ++step) {
        row->setScale(row->scaleX() - 0.01);
        row->setX(row->x() - H(0.7));
        row->setY(row->y() - H(0.4));
    }
    const auto asked = FigureText::placeIndex(_ans, _num);
    if (asked == std::string::npos) return;
    // The underline spans the digit's glyph just below it: a short dash further down would
    // read as a minus sign.
    const auto digit = NotationDrawing::ink(*row, int(asked), int(asked) + 1);
    auto line = std::make_shared<engine::display::Quad>(std::max(digit.width, H(UNDERLINE_THICKNESS)), H(UNDERLINE_THICKNESS));
    line->setX(digit.x);
    line->setY(digit.bottom() + H(UNDERLINE_GAP));
    row->addChild(line);
}

}  // namespace zumora
