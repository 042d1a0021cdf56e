/*
 * Builds a row of characters first, because the position of its "?" decides which column picture
 * is yellow. The columns, their label and an optional decimal point go into a holder scaled to
 * 0.6, while the characters are added to the chart itself and keep their full size.
 */
#include "view/figures/Chart.h"

#include "view/figures/PanelAtlas.h"
#include "view/figures/FigureText.h"
#include "view/display/starHelper.h"
#include "view/components/NotationDrawing.h"

namespace zumora {

namespace {
double H(double v) { return starHelper::getHDXPos(v); }

// Text already at or over the width is returned whole, so a long number gives a row of more than
// five characters.
std::string padFront(std::string text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}
}  // namespace

std::string Chart::digitRow(const std::string& _ans, const std::string& _num) {
    std::string row = _num;
    const auto asked = FigureText::placeIndex(_ans, _num);
    // The place counts the point, so the digit is marked before the point is taken out. For place
    // "0" of "3.45" the text becomes "3.4?", then "34?", and is padded to "  34?", which marks
    // column 4.
    if (asked != std::string::npos) row[asked] = '?';
    const auto point = row.find('.');
    if (point == std::string::npos) return padFront(row, 5);
    std::string after = row.substr(point + 1);
    // Padding the fraction to two characters keeps the ones digit in the middle column: "12.5"
    // becomes " 125 ".
    if (after.size() < 2) after += std::string(2 - after.size(), ' ');
    return padFront(row.substr(0, point) + after, 5);
}

Chart::Chart(const std::string& _ans, const std::string& _num) {
    const std::string atlas = PanelAtlas::name();
    // The decimal layout follows the number as written, before the asked digit became "?".
    const bool decimal = !_ans.empty() && _num.find('.') != std::string::npos;
    const std::string row = digitRow(_ans, _num);
    const auto question = _ans.empty() ? std::string::npos : row.find('?');
    // A "?" past the fifth character leaves marked at -1, and all columns stay blue.
    if (question != std::string::npos && question < 5) marked = int(question);

    auto columns = std::make_shared<engine::display::DisplayObjectContainer>();
    for (int i = 0; i < 5; ++i) {
        auto column = starHelper::getImage(i == marked ? "yellowBar0000" : "blueBar0000", atlas);
        column->setX(H(112) * i);
        columns->addChild(column);
    }
    auto label = starHelper::getImage(decimal ? "decimalText0000" : "wholeText0000", atlas);

    auto holder = std::make_shared<engine::display::DisplayObjectContainer>();
    if (decimal) {
        auto point = starHelper::getImage("decPoint0000", atlas);
        point->setX(H(45));
        point->setY(H(125));
        holder->addChild(point);
    }
    // The pivot is half the container's current size, so it can only be set once the columns are
    // in it.
    starHelper::setPivot(columns);
    holder->addChild(columns);
    starHelper::setPivot(label);
    label->setY(label->y() - H(20));
    holder->addChild(label);
    holder->setX(H(160));
    holder->setY(H(160));
    holder->setScale(0.6);
    addChild(holder);

    // The step of 67 follows the column spacing after scaling, 112 x 0.6 = 67.2, so each character
    // stays under its column.
    for (std::size_t j = 0; j < row.size(); ++j)
        NotationDrawing::text(*this, 120, 80, 25, "dimboFW", row[j] == ' ' ? "" : std::string(1, row[j]),
                            H(30) + H(67) * double(j), H(245));
}

}  // namespace zumora
