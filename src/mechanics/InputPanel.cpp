/*
 * Draws a question: its text over a backdrop, with the numbers, signs, charts or pictures it asks
 * about. The constructor picks a layout by qmode, and a mode it does not know gets defaultLayout.
 * The other layouts call strip first, which sets textHolder and questionStrip, and then add their
 * figures; addChart relies on that order to keep a chart clear of the strip. create also starts
 * the entrance tween on textHolder. A small separate class holds the picture of the number line.
 */
#include "mechanics/InputPanel.h"

#include <algorithm>
#include <cmath>

#include "model/AppConstants.h"
#include "view/figures/Chart.h"
#include "view/figures/FigureText.h"
#include "view/figures/ImageDisplay.h"
#include "view/figures/Model.h"
#include "view/figures/PanelAtlas.h"
#include "view/figures/Underlined.h"
#include "engine/anim/Juggler.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "frame/Effects.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/starHelper.h"
#include "view/components/NotationDrawing.h"
#include "view/components/StarTextView.h"
#include "view/components/TextView.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;

namespace {
constexpr const char* FONT = "dimboFW";
constexpr const char* HD_FONT = "dimboFWHD";
// The shrink loops test the next scale against this before they take a step, so they do not bring
// a figure to zero or a negative scale.
constexpr double MIN_SCALE = 0.05;
// A second stop for the shrink loops, in case a figure's size does not fall as its scale does.
constexpr int MAX_SHRINK_STEPS = 200;
// The gap kept between the question strip and a chart below it.
constexpr double CHART_CLEARANCE = 12;

double H(double v) { return starHelper::getHDXPos(v); }
double X(double v) { return starHelper::getXPos(v); }
double Y(double v) { return starHelper::getYPos(v); }

bool hasAny(const std::string& text, const std::vector<const char*>& words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return TextView::has(text, w); });
}
bool wide() { return AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2"; }
bool sixteenNine() { return AppConstants::aspectRatio == "16X9"; }

// A random picture frame, 0 to 3.
int randomFrame() { return std::min(3, int(engine::core::RandomSource::current().next() * 4)); }

// Fits a view into a box, both scales alike, enlarging a small view too; an empty view stays.
void fitInto(const std::shared_ptr<engine::display::DisplayObject>& view, double w, double h) {
    if (view->width() <= 0 || view->height() <= 0) return;
    FWHelper::resizeMe(view, w, h);
}

// The question text's offset and the backdrop's x (design units) in the default layout.
struct KeywordRow {
    std::vector<const char*> words;
    double textX, backdropX;
};
// The order of the rows matters, as defaultLayout takes the first that matches: a text with both
// EVEN and SQUARE gets 80 and 80 from the first row, not 20 and 70.
const std::vector<KeywordRow>& keywordRows() {
    static const std::vector<KeywordRow> rows = {
        {{"ODD", "EVEN"}, 80, 80},       {{"PRIME"}, 80, 80},        {{"SQUARE", "CUBE"}, 20, 70},
        {{"COMMON MULTIPLE"}, 105, 70},  {{"EQUALS"}, -10, 80},
    };
    return rows;
}

// Where the value beside the question text goes and the box it is fitted into.
struct ValuePlace {
    // Stays false in the empty place that valuePlace returns when the value is not to be shown.
    bool drawn = false;
    // x and y are display points, already scaled; boxW and boxH are design units, which
    // defaultLayout scales with H.
    double x = 0, y = 0, boxW = 0, boxH = 0;
};

// Chooses by the keywords of the question text, then by the form of the answer. The tests run from
// the special to the general, so their order is part of the result: SQUARE with LESS ends in the
// first branch with nothing drawn and does not reach the GREATER and LESS case. The caller passes
// as right the text's x plus H(350).
ValuePlace valuePlace(const std::string& qtext, const std::string& answer, double right) {
    const bool question = TextView::has(answer, "?"), slash = TextView::has(answer, "/");
    // The place for a text without a special case: "3/4" gets a narrower, taller box of 200 by
    // 150, "12" one of 300 by 110.
    auto plain = [&]() -> ValuePlace {
        return slash ? ValuePlace{true, right - X(50), 0, 200, 150} : ValuePlace{true, right - X(50), 0, 300, 110};
    };
    if (hasAny(qtext, {"SQUARE", "CUBE"})) {
        if (hasAny(qtext, {"EQUALS", "GREATER", "LESS", "MULTIPLES", "FACTORS", "EVEN", "ODD"})) return {};
        return plain();
    }
    if (TextView::has(qtext, "EQUALS")) {
        // The question mark is tested before the slash, so "?/4" takes this place, H(5) lower than
        // "3/4", in a box of the same size.
        if (question) return {true, right - X(180), H(5), 200, 150};
        if (slash) return {true, right - X(180), 0, 200, 150};
        return {true, right - X(100), 0, 300, 60};
    }
    if (hasAny(qtext, {"GREATER", "LESS"})) {
        if (question) return {true, right - H(170), H(5), 200, 150};
        if (slash) return {true, right - H(170), 0, 200, 150};
        return {true, right - H(40), 0, 300, 60};
    }
    if (hasAny(qtext, {"MULTIPLES", "FACTORS"})) return {true, right - X(40), 0, 300, 60};
    if (hasAny(qtext, {"EVEN", "ODD"})) return {};
    return plain();
}

void place(const std::shared_ptr<engine::display::DisplayObject>& o, double x, double y) {
    o->setX(x);
    o->setY(y);
}
}  // namespace

// A panel made with the constructor alone stands at its final size at once; the entrance belongs
// to this function.
std::shared_ptr<InputPanel> InputPanel::create(const QuestionVO& question) {
    auto panel = std::make_shared<InputPanel>(question);
    tweenPanel(panel->textHolder);
    return panel;
}

// Starts the container at double size and nearly clear, then brings it to scale 1 and full alpha.
// A scale or alpha set on it beforehand is overwritten, so anything that needs its own scale
// belongs in a child.
void InputPanel::tweenPanel(const std::shared_ptr<engine::display::DisplayObjectContainer>& container) {
    if (!container) return;
    container->setScale(2);
    container->setAlpha(0.2);
    Juggler::main()
        .tween(container, 0.2)
        ->animate(Property::SCALE_X, 1)
        .animate(Property::SCALE_Y, 1)
        .animate(Property::ALPHA, 1);
}

// Most of the choice is by qmode alone; the rounding, blank and operand layouts look at the
// question's type as well. Except in defaultLayout the panel itself is not moved, and its children
// are placed directly with X and Y.
InputPanel::InputPanel(const QuestionVO& question) {
    setTouchable(false);
    const std::string& mode = question.qmode;
    if (mode == "Model") modelLayout(question);
    else if (mode == "Underlined") {
        strip(512, 700, question.qtext + " ");
        auto figure = std::make_shared<Underlined>(question.answer, question.number);
        starHelper::setPivot(figure);
        place(figure, X(600), Y(500));
        addChild(figure);
    } else if (mode == "PlaceValue") {
        strip(512, 700, question.qtext + " ");
        // The size is 40, and the text is 130 wide and starts 73 design units left of the box's
        // anchor.
        numberBox(580, 480, question.number, 40, 130, -73);
    } else if (mode == "IntegerRounding") roundingLayout(question);
    else if (mode == "Chart") chartLayout(question);
    else if (mode == "PlaceValueExpanded") strip(500, 700, question.qtext);
    else if (mode == "FillTheBlank") fillTheBlankLayout(question);
    else if (mode == "ThreeOperands") threeOperandsLayout(question);
    else if (mode == "Compare" || mode == "Addition" || mode == "Subtraction" || mode == "Multiplication" ||
             mode == "Division")
        twoOperandLayout(question);
    else if (mode == "Image") {
        strip(500, 800, question.qtext);
        auto figure = std::make_shared<ImageDisplay>(question.answer, question.number, randomFrame());
        // The figure is shifted left by half its width less H(33): a width of 233 with H(33) at 33
        // puts it 100 left of X(480).
        place(figure, X(480) - (figure->width() - H(33)) / 2, Y(200));
        addChild(figure);
    } else defaultLayout(question.qtext, question.answer);
}

// Here the panel itself moves to the question's place, so the x and y of the backdrop and the
// texts are offsets from that point. The value goes into textHolder beside the question text, so
// both take part in the entrance tween.
void InputPanel::defaultLayout(const std::string& qtext, const std::string& answer) {
    setX(X(450));
    setY(Y(200));
    // These offsets hold for a text that matches none of the keyword rows.
    double textX = 35, backdropX = 80;
    for (const auto& row : keywordRows()) {
        if (!hasAny(qtext, row.words)) continue;
        textX = row.textX;
        backdropX = row.backdropX;
        break;
    }
    auto backdrop = starHelper::getImage("inputOverlay0000", PanelAtlas::name());
    starHelper::setPivot(backdrop);
    backdrop->setX(X(backdropX));
    addChild(backdrop);

    textHolder = std::make_shared<Container>();
    auto questionText = starHelper::getTextField(700, 100, qtext, 25, FONT);
    questionText->setX(X(textX));
    textHolder->addChild(questionText);
    if (!answer.empty()) {
        // H(350) is half the 700 of the question's field. With textX at 20, the value is placed by
        // its distance from X(20) + H(350).
        const auto where = valuePlace(qtext, answer, X(textX) + H(350));
        if (where.drawn) {
            auto value = std::make_shared<StarTextView>(answer, FONT);
            place(value, where.x, where.y);
            textHolder->addChild(value);
            fitInto(value, H(where.boxW), H(where.boxH));
        }
    }
    addChild(textHolder);
}

// Makes the question strip and points textHolder and questionStrip at it, so a second call would
// leave both on the newer one. A width of 0 gives an empty textHolder for the caller to fill, as
// chartLayout does.
std::shared_ptr<InputPanel::Container> InputPanel::strip(double x, double w, const std::string& text) {
    auto holder = std::make_shared<Container>();
    place(holder, X(x), Y(200));
    auto backdrop = starHelper::getImage("inputOverlay0000", PanelAtlas::name());
    starHelper::setPivot(backdrop);
    holder->addChild(backdrop);
    // The text has a container apart from the backdrop, so the entrance tween enlarges the words
    // while the backdrop keeps its size.
    textHolder = std::make_shared<Container>();
    if (w > 0) textHolder->addChild(starHelper::getTextField(w, 100, text, 25, FONT));
    holder->addChild(textHolder);
    addChild(holder);
    questionStrip = holder;
    return holder;
}

// Moves a chart down when it would come too near the strip, and never up. The caller must have set
// the chart's pivot and place already, since its bounds are measured here. With the strip's bottom
// at 250, the gap at 12 and the chart's top at 240, it moves 22 down, to 262.
void InputPanel::addChart(const std::shared_ptr<engine::display::DisplayObject>& chart) {
    // The chart is added before it is measured, so that both bounds are taken inside this panel.
    addChild(chart);
    if (!questionStrip) return;
    const double below = questionStrip->getBounds(this).bottom() + H(CHART_CLEARANCE) - chart->getBounds(this).y;
    if (below > 0) chart->setY(chart->y() + below);
}

std::shared_ptr<InputPanel::Container> InputPanel::numberBox(double ax, double ay, const std::string& text,
                                                             double size, double textW, double textDx) {
    auto box = std::make_shared<Container>();
    place(box, X(ax), Y(ay));
    auto picture = starHelper::getImage("symbolOverlay0000", PanelAtlas::name());
    // The pivot is the picture's far corner, so the box lies up and to the left of its place. The
    // size must be read before setScale(2), as width() and height() follow the scale.
    starHelper::setPivot(picture, picture->width(), picture->height());
    picture->setScale(2);
    box->addChild(picture);
    // A missing operand leaves the box empty.
    NotationDrawing::text(*box, textW, 50, size, HD_FONT, text, H(textDx), -H(65));
    addChild(box);
    return box;
}

std::shared_ptr<InputPanel::Container> InputPanel::signBox(double ax, double ay, const std::string& sign,
                                                           double boxW, double boxH, double size) {
    auto box = std::make_shared<Container>();
    place(box, X(ax), Y(ay));
    auto picture = starHelper::getImage("symbolOverlay0000", PanelAtlas::name());
    starHelper::setPivot(picture);
    // Added before the sign, so the picture lies under it.
    box->addChild(picture);
    box->addChild(starHelper::getTextField(boxW, boxH, sign, size, HD_FONT));
    // The sign's glyph stands in the middle of its box: low in it, a minus reads as a blank.
    NotationDrawing::centreOn(*box, 1, 2, 0);
    addChild(box);
    return box;
}

// Builds the sign from two full stops and a bar instead of a glyph; the stops' fields are 30
// design units apart in y.
std::shared_ptr<InputPanel::Container> InputPanel::divisionSign(double ax, double ay) {
    auto box = std::make_shared<Container>();
    place(box, X(ax), Y(ay));
    auto picture = starHelper::getImage("symbolOverlay0000", PanelAtlas::name());
    starHelper::setPivot(picture);
    box->addChild(picture);
    NotationDrawing::text(*box, 800, 200, 50, HD_FONT, ".", 0, -H(25));
    NotationDrawing::text(*box, 800, 200, 50, HD_FONT, ".", 0, H(5));
    NotationDrawing::bar(*box, -H(20), -H(5));
    addChild(box);
    return box;
}

// Shows an operand that is not a plain number box, through StarTextView, in the same doubled
// picture as numberBox. An empty text leaves just the picture, as fitInto passes over an empty
// view.
std::shared_ptr<InputPanel::Container> InputPanel::notationBox(double ax, double ay, const std::string& text) {
    auto box = std::make_shared<Container>();
    place(box, X(ax), Y(ay));
    auto picture = starHelper::getImage("symbolOverlay0000", PanelAtlas::name());
    starHelper::setPivot(picture, picture->width(), picture->height());
    picture->setScale(2);
    box->addChild(picture);
    std::string operandText = text;
    // The operands were split at commas, so a comma inside one is written as a semicolon:
    // "1;000,5" splits into "1;000" and "5", and the first is shown as "1,000".
    std::replace(operandText.begin(), operandText.end(), ';', ',');
    auto view = std::make_shared<StarTextView>(operandText, FONT, "", 25, 0xFFFFFF);
    place(view, -H(70), -H(70));
    box->addChild(view);
    fitInto(view, H(300), H(200));
    addChild(box);
    return box;
}

void InputPanel::modelLayout(const QuestionVO& q) {
    strip(500, 800, q.qtext);
    auto figure = std::make_shared<Model>(q.answer, q.number);
    // The x comes from the width before any shrinking; the loop below makes up for that with its
    // small shifts.
    place(figure, X(480) - (figure->width() - H(33)) / 2, Y(220));
    if (wide()) {
        figure->setY(Y(190));
        // Shrinks by a hundredth at a time until the height is at most 230 display points. A
        // figure 240 high at scale 1 takes five steps, to 0.95 and 228, and ends 10 further right
        // and 10 lower.
        for (int step = 0; figure->height() > 230 && figure->scaleX() - 0.01 >= MIN_SCALE && step < MAX_SHRINK_STEPS;
             ++step) {
            figure->setScale(figure->scaleX() - 0.01);
            place(figure, figure->x() + 2, figure->y() + 2);
        }
    }
    addChild(figure);
}

// In this mode q.answer holds the number to round and q.number the unit. The type chooses how the
// number is shown: a box, a block model or, for any other type, a chart.
void InputPanel::roundingLayout(const QuestionVO& q) {
    strip(512, 700, q.qtext + " ");
    if (q.type == "Number") {
        numberBox(580, 480, q.answer, 40);
    } else if (q.type == "Model") {
        // The rounding unit first, the number to round second.
        auto figure = std::make_shared<Model>(q.number, q.answer);
        const double w = figure->width();
        place(figure, starHelper::isHD() ? X(480) - (w - 66) : X(480) - (w - 33) / 2, Y(200));
        addChild(figure);
    } else {
        auto figure = std::make_shared<Chart>("", q.answer);
        starHelper::setPivot(figure);
        // The place must be set before addChart, which may then lower the chart to clear the
        // strip.
        place(figure, X(530), Y(340));
        addChart(figure);
    }
}

void InputPanel::chartLayout(const QuestionVO& q) {
    // The strip is made without text, because the heading and the number are two fields of their
    // own with different sizes and the number in its own colour. Both go into textHolder and so
    // share the entrance tween.
    strip(500, 0, "");
    auto heading = starHelper::getTextField(640, 40, CHART_HEADING, 22, FONT);
    heading->setHAlign(engine::gfx::HAlign::Left);
    heading->setX(-H(20));
    textHolder->addChild(heading);
    auto number = starHelper::getTextField(135, 40, q.number, 25, FONT);
    number->setHAlign(engine::gfx::HAlign::Left);
    number->setColor(VALUE_COLOUR);
    // The heading starts at -H(20), so the number starts 310 design units to the right of it.
    number->setX(H(290));
    textHolder->addChild(number);
    auto figure = std::make_shared<Chart>(q.answer, q.number);
    starHelper::setPivot(figure);
    place(figure, X(510), Y(370));
    addChart(figure);
}

// Shows the sentence in one field or, for the type "Boxes", each comma-separated part in its own
// box: "3,_,7" becomes three boxes with 3, ? and 7.
void InputPanel::fillTheBlankLayout(const QuestionVO& q) {
    strip(500, 800, q.qtext);
    std::string sentence = q.number;
    // Just the first underscore becomes a question mark, before the split, so both forms of the
    // layout show it.
    if (auto blank = sentence.find('_'); blank != std::string::npos) sentence[blank] = '?';
    if (q.type != "Boxes") {
        auto field = starHelper::getTextField(900, 50, sentence, 30, HD_FONT);
        // H(450) and H(25) are half the field's 900 by 50.
        if (sixteenNine()) place(field, X(900) - H(450), Y(420) - H(25));
        else place(field, X(980) - H(450), Y(400) - H(25));
        addChild(field);
        return;
    }
    const auto parts = TextView::split(sentence, ",");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto box = std::make_shared<Container>();
        place(box, X(250) + double(i) * H(150), Y(450));
        auto picture = starHelper::getImage("symbolOverlay0000", PanelAtlas::name());
        // Read before the picture is scaled: 0.375 of this size is a quarter of the size at scale
        // 1.5, and the picture is moved by that much up and left.
        const double w0 = picture->width(), h0 = picture->height();
        starHelper::setPivot(picture);
        picture->setScale(1.5);
        place(picture, -0.375 * w0, -0.375 * h0);
        box->addChild(picture);
        NotationDrawing::text(*box, 100, 50, 40, HD_FONT, parts[i], -X(25), -Y(20));
        addChild(box);
    }
}

// Lays out number, sign, number, sign, number from the two lists: "4,5,6" with "+,x" reads 4 + 5 x
// 6. The signs are added first, so a number box lies over a sign where they meet.
void InputPanel::threeOperandsLayout(const QuestionVO& q) {
    strip(500, 800, q.qtext);
    const auto numbers = TextView::split(q.number, ",");
    const auto signs = TextView::split(q.type, ",");
    auto signSize = [](const std::string& s) { return s == "x" || s == "/" ? 30.0 : 50.0; };
    signBox(370, 430, TextView::partAt(signs, 0), 800, 200, signSize(TextView::partAt(signs, 0)));
    signBox(660, 430, TextView::partAt(signs, 1), 800, 200, signSize(TextView::partAt(signs, 1)));
    numberBox(870, 510, TextView::partAt(numbers, 2), 40, 100);
    numberBox(590, 510, TextView::partAt(numbers, 1), 35, 100);
    numberBox(290, 510, TextView::partAt(numbers, 0), 35, 100);
}

// Shrinks a figure by tenths of scale, first until its width fits, then, from the scale reached,
// until its height does. With X(400) at 400, a figure 900 wide at scale 1 takes six steps, to 360.
// From scale 1 the smallest result is 0.1, as the next step would pass MIN_SCALE. Just scaleX is
// read, so both scales must be alike.
void InputPanel::shrinkToFit(const ObjectPtr& figure, double limitX) {
    auto step = [&] {
        // The move uses the height before the step: a figure 400 high at scale 1 goes down 40 and
        // becomes 360 high, so one hung from its top keeps its foot in place.
        figure->setY(figure->y() + figure->height() / 10);
        figure->setScale(figure->scaleX() - 0.1);
    };
    for (int i = 0; figure->width() > X(limitX) && figure->scaleX() - 0.1 >= MIN_SCALE && i < MAX_SHRINK_STEPS; ++i)
        step();
    for (int i = 0; figure->height() > Y(324) && figure->scaleX() - 0.1 >= MIN_SCALE && i < MAX_SHRINK_STEPS; ++i)
        step();
}

// Makes the view of one operand, adds it to the panel and returns it, so that twoOperandLayout can
// match two models afterwards. A kind without a case of its own becomes a notation box, and so
// does "Image" in Compare mode.
InputPanel::ObjectPtr InputPanel::operand(const std::string& mode, const std::string& kind, const std::string& value,
                                          bool left, int frame) {
    const bool compare = mode == "Compare";
    const double boxX = left ? 430 : 750, boxY = compare ? 530 : 510;
    if (kind == "Chart") {
        auto figure = std::make_shared<Chart>("", value);
        starHelper::setPivot(figure);
        place(figure, X(left ? 305 : 800), Y(380));
        addChart(figure);
        return figure;
    }
    if (kind == "Model") {
        auto figure = std::make_shared<Model>("", value);
        if (left) {
            // The left model hangs from its right edge at X(430), so shrinking draws it away to
            // the left; the right one starts at X(600). The space between is left for the sign at
            // X(520).
            starHelper::setPivot(figure, figure->width(), 0);
            place(figure, X(430), Y(sixteenNine() ? 190 : 220));
        } else {
            place(figure, X(600), Y(wide() ? 190 : 220));
        }
        addChild(figure);
        shrinkToFit(figure, 400);
        return figure;
    }
    if (kind == "Number") return numberBox(boxX, boxY, value, 35);
    if (kind == "Image" && !compare) {
        auto figure = std::make_shared<ImageDisplay>("", value, mode == "Multiplication" || mode == "Division" ? 0 : frame);
        // Taken before shrinkToFit, so the pivots below come from the size before shrinking.
        const double w = figure->width(), h = figure->height();
        if (mode == "Addition") {
            // For addition the pictures are lined up by their middle, for the other modes by their
            // top.
            starHelper::setPivot(figure, left ? w : 0, h / 2);
            place(figure, X(left ? 430 : 600), Y(wide() ? 275 : 300));
        } else if (mode == "Subtraction") {
            starHelper::setPivot(figure, left ? w : 0, 0);
            place(figure, X(left ? 430 : 600), Y(sixteenNine() ? 200 : 230));
        } else {
            starHelper::setPivot(figure, left ? w : 0, 0);
            place(figure, X(left ? 430 : 600), Y(245));
        }
        addChild(figure);
        shrinkToFit(figure, 325);
        return figure;
    }
    return notationBox(boxX, boxY, value);
}

// Shows two operands with a sign between them. Kinds and values are parallel lists: type
// "Number,Chart" with number "5,8" gives a box with 5 on the left and a chart of 8 on the right.
void InputPanel::twoOperandLayout(const QuestionVO& q) {
    const std::string& mode = q.qmode;
    const bool arithmetic = mode != "Compare";
    const std::string shown = arithmetic ? std::string(CHOOSE_TEXT) : q.qtext;
    // This local hides the member of the same name; strip has set both to the same holder.
    auto questionStrip = strip(500, 800, shown);
    const auto kinds = TextView::split(q.type, ",");
    const auto values = TextView::split(q.number, ",");
    // The first kind alone decides this: the multiplication is then drawn as one grid, without a
    // sign or separate operands.
    if (mode == "Multiplication" && TextView::partAt(kinds, 0) == "Image") {
        pictureGrid(q, questionStrip);
        return;
    }
    if (mode == "Compare") signBox(520, 440, "?", 800, 100, 40);
    else if (mode == "Addition") signBox(520, 430, "+", 800, 200, 50);
    else if (mode == "Subtraction") signBox(520, 430, "-", 800, 200, 50);
    else if (mode == "Multiplication") signBox(520, 430, "x", 800, 200, 35);
    else divisionSign(520, 430);

    // Drawn once and passed to both operands, so that both show the same picture.
    const int frame = mode == "Addition" || mode == "Subtraction" ? randomFrame() : 0;
    auto leftOperand = operand(mode, TextView::partAt(kinds, 0), TextView::partAt(values, 0), true, frame);
    auto rightOperand = operand(mode, TextView::partAt(kinds, 1), TextView::partAt(values, 1), false, frame);
    if (TextView::partAt(kinds, 0) == "Model" && TextView::partAt(kinds, 1) == "Model") {
        // Two block models side by side are drawn at one scale, that of the smaller.
        if (rightOperand->scaleX() < leftOperand->scaleX()) {
            leftOperand->setScale(rightOperand->scaleX());
            // The y is copied too, because shrinkToFit lowers a figure with each step. In "3X2"
            // the models also start at different heights, 220 on the left and 190 on the right, so
            // the copy levels them even when their scales are equal.
            leftOperand->setY(rightOperand->y());
        } else {
            rightOperand->setScale(leftOperand->scaleX());
            rightOperand->setY(leftOperand->y());
        }
    }
}

// Draws a multiplication as rows and columns of one picture: "3,4" gives three rows of four with
// the caption "3 rows of 4", and "1,4" reads "1 row of 4". The answer "Sentence" leaves the
// caption out.
void InputPanel::pictureGrid(const QuestionVO& q, const std::shared_ptr<Container>& questionStrip) {
    const auto values = TextView::split(q.number, ",");
    const std::string a = TextView::partAt(values, 0), b = TextView::partAt(values, 1);
    std::shared_ptr<engine::display::TextField> caption;
    if (q.answer != "Sentence") {
        caption = starHelper::getTextField(600, 40, a + (a == "1" ? " row of " : " rows of ") + b, 30, HD_FONT);
        caption->setColor(VALUE_COLOUR);
        addChild(caption);
    }
    questionStrip->setY(questionStrip->y() - 50);

    // Content asks for small grids; a larger value from a downloaded level is drawn capped.
    const long wantRows = FigureText::wholeValue(a), wantColumns = FigureText::wholeValue(b);
    // The clamp works on the long values before they become int, so a huge number cannot overflow;
    // 12 becomes 10 and a negative value 0, which leaves the grid empty.
    const int rows = int(std::clamp<long>(wantRows, 0, MAX_GRID)), columns = int(std::clamp<long>(wantColumns, 0, MAX_GRID));
    if (wantRows > MAX_GRID || wantColumns > MAX_GRID) engine::core::Trace::log("display", "picture grid capped at 10 x 10: " + q.number);
    const int frame = randomFrame();
    auto grid = std::make_shared<Container>();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            auto picture = starHelper::getAnimation(ImageDisplay::CLIP, PanelAtlas::name(), 30, false);
            // The clip is stopped and set to the shared frame, so the grid shows the same still
            // picture throughout.
            picture->stop();
            picture->setCurrentFrame(frame);
            place(picture, i * picture->width(), j * picture->height());
            grid->addChild(picture);
        }
    // The pivot depends on the grid's size, so it is set after the pictures are in.
    starHelper::setPivot(grid);
    place(grid, X(512), Y(400));
    if (starHelper::isHD()) {
        grid->setScale(0.95);
        grid->setY(grid->y() + 20);
    }
    addChild(grid);
    // The caption waits until here because it needs the grid's final y and height: at y 400 and
    // height 300, with H(25) at 25, it stands at 225.
    if (caption) place(caption, X(512), grid->y() - grid->height() / 2 - H(25));
}

// Puts the line's picture, with its pivot set by starHelper, at this object's own origin, so
// moving this object moves the line.
Numberline::Numberline() {
    line = starHelper::getImage("numberLine0000", "SplashScreenAssets");
    starHelper::setPivot(line);
    addChild(line);
}

// Takes the picture off this object; the line member still refers to it afterwards.
void Numberline::onRemove() {
    if (line) removeChild(line, false);
}

}  // namespace zumora
