/*
 * Splits a number into three digits and fills one container of block pictures for each. The
 * containers are placed only after they are filled, since each offset depends on the measured
 * width of what stands to its left.
 */
#include "view/figures/Model.h"

#include "view/figures/FigureText.h"
#include "view/figures/PanelAtlas.h"
#include "engine/core/Trace.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
double H(double v) { return starHelper::getHDXPos(v); }
}  // namespace

Model::Counts Model::counts(const std::string& _num) {
    const long n = FigureText::wholeValue(_num);
    if (n < 0) return {};
    // 1234 gives 2 hundreds, 3 tens and 4 units; the thousands are dropped.
    return {int((n / 100) % 10), int((n / 10) % 10), int(n % 10)};
}

Model::Model(const std::string&, const std::string& _num) {
    const std::string atlas = PanelAtlas::name();
    if (FigureText::wholeValue(_num) >= 1000)
        engine::core::Trace::log("display", "blocks show hundreds, tens and ones only: " + _num);
    const Counts c = counts(_num);

    auto hundreds = std::make_shared<engine::display::DisplayObjectContainer>();
    for (int k = 0; k < c.hundreds; ++k) {
        auto flat = starHelper::getImage("hundredBlock0000", atlas);
        // Each further flat sits 25 higher and is added over the one before: y is 230, 205, 180.
        flat->setY(H(230) - H(25) * k);
        hundreds->addChild(flat);
    }
    auto tens = std::make_shared<engine::display::DisplayObjectContainer>();
    for (int j = 0; j < c.tens; ++j) {
        auto rod = starHelper::getImage("tenBlock0000", atlas);
        rod->setX(H(40) * j);
        rod->setY(H(103));
        tens->addChild(rod);
    }
    auto units = std::make_shared<engine::display::DisplayObjectContainer>();
    for (int i = 0; i < c.units; ++i) {
        auto cube = starHelper::getImage("unitBlock0000", atlas);
        // Cubes fill a column upwards before starting the next: cube 6 is in column 1 at y 243.
        cube->setX(H(40) * (i / 5));
        cube->setY(H(283) - H(40) * (i % 5));
        units->addChild(cube);
    }
    // The tens are placed first because the units read their x. With no tens, the units stand 60
    // past the hundreds; with neither, they stay at 0.
    if (c.hundreds > 0) tens->setX(hundreds->width() + H(30));
    if (c.tens > 0) units->setX(tens->x() + tens->width() + H(30));
    else if (c.hundreds > 0) units->setX(hundreds->width() + H(60));
    addChild(hundreds);
    addChild(tens);
    addChild(units);
}

}  // namespace zumora
