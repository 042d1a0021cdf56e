/*
 * Turns one notation string into positioned text and bar pieces. The constructor picks a layout
 * from the characters in the text, and the layouts build their pieces through piece() and
 * dispDivision(). Pieces become children in drawing order, so a child count taken before and after
 * a part marks its range, and NotationDrawing moves whole ranges by those indices. Adding or
 * reordering pieces therefore changes what gets moved.
 */
#include "view/components/StarTextView.h"

#include <algorithm>

#include "view/components/NotationDrawing.h"
#include "view/components/TextView.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {
constexpr const char* HD_FONT = "dimboFWHD";

double H(double v) { return starHelper::getHDXPos(v); }
double X(double v) { return starHelper::getXPos(v); }
double Y(double v) { return starHelper::getYPos(v); }



}  // namespace

StarTextView::StarTextView(const std::string& text, const std::string& font, const std::string& mechanic, double,
                           std::uint32_t color)
    : fontName(font), mechanicName(mechanic), tint(color) {
    if (text.empty()) return;
    // The order of the tests matters: "?2,1,3?+1/4" also contains a slash, but must be read as a
    // mixed number first.
    if (TextView::has(text, "?")) drawMixed(text);
    else if (TextView::has(text, " ")) drawSpaced(text);
    else if (TextView::has(text, "/")) drawFraction(text);
    else if (mechanicName == LINE_POP) drawLineLabel(text);
    else drawAsWritten(text);
}

void StarTextView::drawAsWritten(const std::string& text) { inputTxt = piece(300, 50, 25, fontName, text, 0, 0, true); }

std::shared_ptr<engine::display::TextField> StarTextView::piece(double w, double h, double size,
                                                                const std::string& font, const std::string& content,
                                                                double x, double y, bool leftAligned) {
    auto field = NotationDrawing::text(*this, w, h, size, font, content, x, y,
                                     leftAligned ? engine::gfx::HAlign::Left : engine::gfx::HAlign::Center);
    field->setColor(tint);
    return field;
}

void StarTextView::drawMixed(const std::string& text) {
    // Part 0 is what stands before the first "?"; part 1 holds whole, numerator and denominator,
    // so "?2,1,3?" is two and one third.
    auto parts = TextView::split(text, "?");
    auto first = TextView::split(TextView::partAt(parts, 1), ",");
    const std::string whole = TextView::partAt(first, 0);
    auto wholePiece = piece(70, 100, 25, HD_FONT, whole, -H(20), -H(5));
    const double wx = wholePiece->x(), wy = wholePiece->y();
    if (parts.size() < 5) {
        // A whole number of two or more digits is wider, so its fraction starts at 40 instead of
        // 30.
        dispDivision(TextView::partAt(first, 1) + "/" + TextView::partAt(first, 2), wx + X(whole.size() >= 2 ? 40 : 30), wy - Y(15));
        std::string rest;
        // The parts after the first number are glued together again, so the sign and operand are
        // found whether or not a "?" stands between them.
        for (std::size_t i = 2; i < parts.size(); ++i) rest += parts[i];
        // A mixed number followed by a sign and one more operand; with both signs both are
        // drawn, at the same place (content only ever has one).
        for (const char* sign : {"+", "-"}) {
            auto at = rest.find(sign);
            if (at == std::string::npos) continue;
            // The counts before the sign and before the operand are the borders that
            // joinWithOperator() needs; the first number is everything from child 0 to signAt.
            const int signAt = numChildren();
            piece(70, 100, 25, fontName, sign, H(50), 0);
            const int operand = numChildren();
            dispDivision(TextView::split(rest.substr(at + 1), sign)[0], wx + X(110), wy - Y(15));
            NotationDrawing::joinWithOperator(*this, 0, signAt, operand, numChildren());
        }
        return;
    }
    // Five or more parts mean two mixed numbers: in "?1,1,2?+?2,1,3?" part 2 is the sign and part
    // 3 the second number. These pieces keep their fixed places and are not joined afterwards.
    dispDivision(TextView::partAt(first, 1) + "/" + TextView::partAt(first, 2), wx + X(30), wy - Y(20));
    piece(70, 100, 25, fontName, parts[2], H(50), -H(5));
    auto second = TextView::split(parts[3], ",");
    auto secondWhole = piece(70, 100, 25, fontName, TextView::partAt(second, 0), H(80), -H(5));
    dispDivision(TextView::partAt(second, 1) + "/" + TextView::partAt(second, 2), secondWhole->x() + X(30), wy - Y(20));
}

void StarTextView::drawSpaced(const std::string& text) {
    auto parts = TextView::split(text, " ");
    if (parts.size() > 3) return drawAsWritten(text);
    inputTxt = piece(50, 100, 25, fontName, TextView::partAt(parts, 0), -X(40), 0);
    // The middle and last texts are each placed 35 design units after the position of the one
    // before, not after the end of its glyphs.
    auto middle = piece(100, 100, 25, "dimboFW", TextView::partAt(parts, 1), inputTxt->x() + X(35), 0);
    piece(50, 100, 25, fontName, TextView::partAt(parts, 2), middle->x() + X(35), 0);
}

void StarTextView::drawFraction(const std::string& text) {
    const auto split = TextView::getSplitChar(text);
    const auto slashParts = TextView::split(text, "/");
    const bool hd = starHelper::isHD();
    // A text none of the forms below draws whole is written out as it stands, in one line:
    // half of a sum would read as a different sum.
    if (split.sym == "/") {
        // "3/4" is drawn as one fraction, but "1/2/3" has three parts and dispDivision() would
        // draw just the first two.
        if (slashParts.size() > 2) return drawAsWritten(text);
        dispDivision(text, hd ? -10 : 0, -Y(20));
        return;
    }
    // "1/2+3/4" cut at the slashes gives "1", "2+3" and "4", the three-part case; "1/2+3" gives
    // two parts and also needs len of at least 2.
    if (!(slashParts.size() == 3 || (slashParts.size() == 2 && split.len >= 2))) return drawAsWritten(text);
    // With a bracket before the first slash, as in "(1+2)/3", the sum belongs to the numerator, so
    // the text is not cut at its sign.
    if (TextView::has(slashParts[0], "(")) {
        dispDivision(text, 0, Y(8) - H(25));
        return;
    }
    const std::string sym = *split.sym;
    const auto operands = TextView::split(text, sym);
    // "1/2+3+4/5" gets past the slash count but has three operands, and there is room for two.
    if (operands.size() > 2) return drawAsWritten(text);
    const std::string op1 = TextView::partAt(operands, 0), op2 = TextView::partAt(operands, 1);
    const bool longOp2 = TextView::longerPart(op2) >= 3;

    // Where operand 1, the operator and operand 2 go, by use and class.
    struct Row {
        double op1X, op1Y, operatorOffset, op2Long, op2Short, op2Y;
    };
    Row row;
    // On a number line, a first operand without a slash takes its own row, because dispDivision()
    // draws it left-aligned from its position and not centred on it.
    if (mechanicName == LINE_POP && !TextView::has(op1, "/"))
        row = hd ? Row{-H(5), Y(8) - H(25), X(30), X(50), X(30), Y(8) - Y(25)}
                 : Row{-H(5), Y(8) - H(25), H(40), X(40), X(30), Y(8) - Y(25)};
    else if (mechanicName == LINE_POP)
        row = hd ? Row{-H(40), Y(8) - H(25), X(55), X(50), X(30), Y(8) - Y(25)}
                 : Row{-H(35), Y(8) - H(25), X(45), X(30), X(30), Y(8) - Y(25)};
    else
        row = Row{-H(30), Y(8) - H(25), H(45), H(55), H(35), Y(8) - H(25)};

    const double w = dispDivision(op1, row.op1X, row.op1Y);
    const int opAt = numChildren();
    auto op = piece(50, 100, 25, fontName, sym, w - row.operatorOffset, 0);
    // The height of the glyphs is known only once the piece exists, so y is set afterwards.
    op->setY(Y(8) + NotationDrawing::textHeight(op) / 2 - Y(20));
    // Cleared before operand 2 is placed from it, then joined on the bar's line.
    NotationDrawing::standClear(*this, 0, opAt, opAt, opAt + 1);
    // Taken before operand 2 is drawn, so it is the index of that operand's first piece, however
    // many pieces follow.
    const int second = numChildren();
    dispDivision(op2, op->x() + (longOp2 ? row.op2Long : row.op2Short), row.op2Y);
    NotationDrawing::joinWithOperator(*this, 0, opAt, second, numChildren());
}


void StarTextView::drawLineLabel(const std::string& text) {
    // Labels reaching this point hold no "?", space or slash, and the font size falls with length:
    // "10" gets 120, "1000" gets 100 and six characters or more get 80.
    const double x = -H(2) - (starHelper::isHD() ? 8 : 0);
    if (text.size() < 3) inputTxt = piece(100, 60, 120, HD_FONT, text, x, 0);
    else if (text.size() <= 5) inputTxt = piece(100, 40, 100, fontName, text, x, 0);
    else inputTxt = piece(110, 40, 80, fontName, text, x, 0);
}

double StarTextView::dispDivision(const std::string& text, double x, double y) {
    auto parts = TextView::split(text, "/");
    // A lone operand has no bar; the returned width is that of its glyphs, not of its 100-unit
    // box.
    if (parts.size() < 2) {
        auto plain = piece(100, 60, 25, fontName, text, x + X(10), y + Y(15), true);
        return NotationDrawing::textWidth(plain);
    }
    auto numerator = piece(120, 100, 20, fontName, parts[0], x, y);
    // Texts are placed by their centre but the bar by its top-left corner, so it starts 20 left of
    // x, between the numerator at y and the denominator 40 below.
    auto bar = NotationDrawing::bar(*this, x - H(20), y + H(11));
    bar->setColor(tint);
    auto denominator = piece(120, 100, 20, fontName, parts[1], x, y + H(40));
    // The result is a placement width, not the widest piece. With H(10) as 10 and a bar of 40: n
    // 30, d 50 gives 50 from the bar; n 45, d 50 gives d, 50; n 60, d 50 gives 60 - 10 = 50.
    const double n = NotationDrawing::textWidth(numerator), d = NotationDrawing::textWidth(denominator);
    const double b = bar->width();
    // The bar is compared with the numerator in both branches: the operator placement of
    // every shipped expression was tuned against this width.
    if (n > d) return b > n ? b + H(10) : n - H(10);
    return b > n ? b + H(10) : d;
}

}  // namespace zumora
