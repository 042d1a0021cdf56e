#include "view/components/BubbleView.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Juggler.h"
#include "maths/EvaluateResult.h"
#include "maths/questions/BubbleVO.h"
#include "view/display/starHelper.h"
#include "view/components/NotationDrawing.h"
#include "view/components/TextView.h"

namespace zumora {

using engine::anim::Juggler;
using engine::anim::Property;
using engine::gfx::HAlign;

namespace {
constexpr const char* FONT = "dimboFW";
constexpr const char* HD_FONT = "dimboFWHD";

// Used for vertical offsets as well as horizontal ones, so the pieces of a notation are spaced by
// one conversion in both directions.
double H(double v) { return starHelper::getHDXPos(v); }
double X(double v) { return starHelper::getXPos(v); }
double Y(double v) { return starHelper::getYPos(v); }



// Content keeps values short; the floors only stop a stray value from looping for ever.
constexpr double MIN_FONT_SIZE = 1;
constexpr double MIN_SCALE = 0.05;
constexpr int MAX_SHRINK_STEPS = 2000;
}  // namespace

std::shared_ptr<BubbleView> BubbleView::create(const std::string& clipName, const std::shared_ptr<BubbleVO>& record,
                                               const std::string&, bool, double) {
    auto bubble = std::make_shared<BubbleView>(clipName);
    bubble->appear();
    // This drops the pop-in tween appear() has just made: the first squash step carries the scale
    // from 0 to 1.05 by 0.92 instead, and the bob waits for an explicit startTween.
    bubble->SqueezeBubble();
    if (record) {
        bubble->setValue(record->value());
        bubble->colourKey = record->type();
        bubble->evalText = record->eval;
    }
    return bubble;
}

BubbleView::BubbleView(const std::string& clipName) : clip(clipName) {
    bubbleClip = starHelper::getAnimation(clipName, CLIP_ATLAS, 40);
    starHelper::setPivot(bubbleClip);
    bubbleClip->setScale(0.9);
    bubbleClip->stop();
    // Centred again on its scaled size, so the pivot sits at 45% of the picture: the values
    // below were placed against that centre.
    starHelper::setPivot(bubbleClip);
    addChild(bubbleClip);
    text = std::make_shared<engine::display::DisplayObjectContainer>();
    text->setX(H(5));
    text->setY(H(10));
    addChild(text);
}

BubbleView::~BubbleView() { onRemove(); }

void BubbleView::SqueezeBubble() {
    endAppearance();
    squashTo(true);
}

void BubbleView::squashTo(bool wide) {
    if (squash) Juggler::main().remove(squash.get());
    squash = Juggler::main().tween(self(), 0.3);
    // The squeeze goes on for as long as the bubble is shown: ambient motion.
    squash->animate(Property::SCALE_X, wide ? 1.05 : 1).animate(Property::SCALE_Y, wide ? 0.92 : 1).markAmbient();
    std::weak_ptr<DisplayObject> weak = self();
    squash->onComplete([weak, wide] {
        if (auto me = std::static_pointer_cast<BubbleView>(weak.lock())) me->squashTo(!wide);
    });
}

void BubbleView::onRemove() {
    if (squash) Juggler::main().remove(squash.get());
    squash.reset();
}

std::shared_ptr<engine::display::TextField> BubbleView::onBubble(double w, double h, double size,
                                                                 const std::string& font, const std::string& content,
                                                                 double x, double y) {
    return NotationDrawing::text(*this, w, h, size, font, content, x, y);
}

std::shared_ptr<engine::display::TextField> BubbleView::inLayer(double w, double h, double size,
                                                                const std::string& font, const std::string& content,
                                                                double x, double y, HAlign align) {
    return NotationDrawing::text(*text, w, h, size, font, content, x, y, align);
}

// The order of the tests decides the drawing. "1/2@3/4" splits at its slashes into three parts and
// would pass for an expression, so "?" and "@" are looked for before "/". Drawing only adds
// children and clears nothing, so a second call would draw over the first value.
void BubbleView::setValue(const std::string& value) {
    if (value.empty()) return;
    valueText = value;
    const auto split = TextView::getSplitChar(value);
    const std::string sym = split.sym.value_or("");
    const auto slashParts = TextView::split(value, "/");
    if (TextView::has(value, "?")) drawMixed(value);
    else if (TextView::has(value, "@")) drawDivisionSign(value);
    else if (sym == "/") dispDivision(value, -H(5), -X(25));
    else if (slashParts.size() == 3 || (slashParts.size() == 2 && split.len >= 2)) drawExpression(value, sym);
    else if (value[0] == '.') drawDots(value);
    else if (value[0] == '-' || (split.len == 1 && TextView::has(value, "%")))
        inLayer(130, 100, 25, FONT, value, 0, 0);
    else if (split.len == 1 && TextView::split(value, sym).size() >= 2) drawJoined(value, sym);
    else if (TextView::has(value, ">") || TextView::has(value, "<") || TextView::has(value, "=")) {
        auto sign = inLayer(50, 100, 60, HD_FONT, value, 0, 0, HAlign::Left);
        if (TextView::has(value, ">")) sign->setX(sign->x() + H(10));
        else if (TextView::has(value, "=")) sign->setY(sign->y() + H(10));
    } else if (TextView::has(value, "n")) {
        std::string lower = value;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        inLayer(120, 30, 15, FONT, lower, -H(5), 0);
    } else {
        inLayer(120, 35, 25, FONT, value, -H(5), 0);
    }
}

void BubbleView::drawMixed(const std::string& value) {
    // The numbers follow the "?": "?2,1,3" is drawn as the whole part 2 beside the fraction 1/3,
    // and text before the "?" is not drawn.
    auto numbers = TextView::split(TextView::partAt(TextView::split(value, "?"), 1), ",");
    // The child count before drawing is the index the next piece will get, so wholeAt to wholeAt +
    // 1 names just the whole part in the measuring calls.
    const int wholeAt = numChildren();
    auto whole = onBubble(100, 100, 25, FONT, TextView::partAt(numbers, 0), -H(23), 0);
    dispDivision(TextView::partAt(numbers, 1) + "/" + TextView::partAt(numbers, 2), NotationDrawing::textWidth(whole) - H(23) + H(5), -H(25));
    // The whole part stands left of the fraction bar, on its line: overlapping the bar it
    // would read as a fraction of its own.
    const auto fraction = layerInk(0, text->numChildren());
    const auto wholeInk = NotationDrawing::ink(*this, wholeAt, wholeAt + 1);
    // Positive when the whole part comes too near: ink ending at 20 with a gap of 3 and a fraction
    // starting at 18 gives 5, and the whole part moves 5 left. The fraction stays where it is.
    const double overlap = wholeInk.right() + NotationDrawing::clearGap() - fraction.x;
    if (overlap > 0) whole->setX(whole->x() - overlap);
    if (auto line = layerBarLine(0, text->numChildren())) NotationDrawing::centreOn(*this, wholeAt, wholeAt + 1, *line);
}

// Maps by the layer's position and scale alone, so the layer must have no pivot or rotation. With
// the layer at x 5 and scale 0.5, ink at x 20 and 40 wide becomes x 15 and 20 wide.
engine::gfx::Rectangle BubbleView::layerInk(int from, int to) const {
    const auto in = NotationDrawing::ink(*text, from, to);
    return {text->x() + in.x * text->scaleX(), text->y() + in.y * text->scaleY(), in.width * text->scaleX(),
            in.height * text->scaleY()};
}

std::optional<double> BubbleView::layerBarLine(int from, int to) const {
    auto line = NotationDrawing::barLine(*text, from, to);
    if (!line) return std::nullopt;
    return text->y() + *line * text->scaleY();
}

void BubbleView::drawDivisionSign(const std::string& value) {
    auto operands = TextView::split(value, "@");
    const std::string left = TextView::partAt(operands, 0), right = TextView::partAt(operands, 1);
    // Each operand is either a fraction in the value layer or one piece on the bubble; the
    // sign is three pieces on the bubble.
    const int leftLayer = text->numChildren(), leftOwn = numChildren();
    if (TextView::has(left, "/")) dispDivision(left, -H(35), -H(20));
    else onBubble(100, 100, 25, FONT, left, -X(35), 0);
    const int sign = numChildren();
    // The stroke is added first and the dots after it, upper then lower; the measuring below
    // relies on these being at sign, sign + 1 and sign + 2.
    onBubble(100, 100, 25, FONT, "_", 0, -H(9));
    onBubble(100, 100, 25, FONT, ".", 0, -H(18));
    onBubble(100, 100, 25, FONT, ".", 0, 0);
    // The font draws "_" below its line: the stroke goes halfway between the two dots.
    const auto upper = NotationDrawing::ink(*this, sign + 1, sign + 2), lower = NotationDrawing::ink(*this, sign + 2, sign + 3);
    // The mean of the two dot centres: with centres at 40 and 60 the stroke is centred on 50.
    NotationDrawing::centreOn(*this, sign, sign + 1, (upper.y + upper.height / 2 + lower.y + lower.height / 2) / 2);
    const int rightLayer = text->numChildren(), rightOwn = numChildren();
    if (TextView::has(right, "/")) dispDivision(right, H(35), -H(20));
    else onBubble(100, 100, 25, FONT, right, H(35), 0);

    // The sign stands clear of both operands, on the line of the fractions' bars: touching a
    // bar it would read as a longer bar.
    auto both = [](const engine::gfx::Rectangle& a, const engine::gfx::Rectangle& b) {
        // An operand lies in only one of the two containers, so its range in the other is empty,
        // and that empty rectangle must not stretch the result.
        if (a.width <= 0 && a.height <= 0) return b;
        if (b.width <= 0 && b.height <= 0) return a;
        return a.united(b);
    };
    const auto leftInk = both(layerInk(leftLayer, rightLayer), NotationDrawing::ink(*this, leftOwn, sign));
    auto signInk = NotationDrawing::ink(*this, sign, rightOwn);
    // The left operand stays fixed. The sign is pushed right of it first and the right operand is
    // then pushed clear of the sign, so the shifts add up from left to right.
    const double signOverlap = leftInk.right() + NotationDrawing::clearGap() - signInk.x;
    if (signOverlap > 0) NotationDrawing::shift(*this, sign, rightOwn, signOverlap, 0);
    // The left fraction's bar sets the line, or the right one's if the left operand has none. With
    // two plain numbers there is no bar and the sign keeps its height.
    auto barLine = layerBarLine(leftLayer, rightLayer);
    if (!barLine) barLine = layerBarLine(rightLayer, text->numChildren());
    if (barLine) NotationDrawing::centreOn(*this, sign, rightOwn, *barLine);
    // Measured again because the shift and the centring have moved the sign; the earlier rectangle
    // would give a stale right edge.
    signInk = NotationDrawing::ink(*this, sign, rightOwn);
    const auto rightInk = both(layerInk(rightLayer, text->numChildren()), NotationDrawing::ink(*this, rightOwn, numChildren()));
    const double rightOverlap = signInk.right() + NotationDrawing::clearGap() - rightInk.x;
    if (rightOverlap > 0) {
        // Children of the layer move in the layer's own units, so an overlap of 10 on the bubble
        // is a shift of 20 at layer scale 0.5. One of these two ranges is empty, depending on
        // whether the operand is a fraction.
        NotationDrawing::shift(*text, rightLayer, text->numChildren(), rightOverlap / text->scaleX(), 0);
        NotationDrawing::shift(*this, rightOwn, numChildren(), rightOverlap, 0);
    }
}

void BubbleView::drawExpression(const std::string& value, const std::string& sym) {
    auto operands = TextView::split(value, sym);
    const std::string op1 = TextView::partAt(operands, 0), op2 = TextView::partAt(operands, 1);
    // With "+" as the sign, "1/2+1/3+1/4" has three operands; the two-operand layout cannot hold
    // them, so the text goes on one line, before anything else is drawn.
    if (operands.size() > 2) return drawOneLine(value);
    // One size serves both operands, so a long part in either shrinks the two fractions alike.
    // Both sizes differ from 25, which selects the tighter layout in dispDivision.
    const double size = std::max(TextView::longerPart(op1), TextView::longerPart(op2)) >= 3 ? 15 : 20;
    const int first = text->numChildren();
    dispDivision(op1, size == 15 ? -H(34) : -H(35), -H(25), size);
    const int opAt = text->numChildren();
    auto op = inLayer(50, 100, 25, FONT, sym, TextView::has(op1, "/") ? 0 : -H(10), 0);
    // The operator stands clear of operand 1 before operand 2 is placed from it, then all
    // three are joined on the bar's line.
    NotationDrawing::standClear(*text, first, opAt, opAt, opAt + 1);
    const int second = text->numChildren();
    dispDivision(op2, op->x() + (size == 15 ? H(26) : H(33)), -H(25), size);
    NotationDrawing::joinWithOperator(*text, first, opAt, second, text->numChildren());
}

void BubbleView::drawDots(const std::string& value) {
    // A negative result counts as zero, which draws no rows.
    const int dots = std::max(0, int(EvaluateResult::eval(value)));
    // The row step is the stage-to-design conversion of 17, which halves it on the
    // high-density screen where the dots are drawn twice as large and the rows ran into each
    // other; there the step follows the dot size instead.
    const double step = starHelper::isHD() ? H(17) : starHelper::getRevYPos(17);
    // Rows hold three dots and the last takes the rest: 7 gives rows of 3, 3 and 1, each one step
    // below the row before.
    for (int row = 0; row * 3 < dots; ++row)
        inLayer(100, 100, 25, FONT, std::string(std::size_t(std::min(3, dots - row * 3)), '.'), 0, -Y(27) + row * step);
}

void BubbleView::drawJoined(const std::string& value, const std::string& sym) {
    auto parts = TextView::split(value, sym);
    if (parts.size() == 2) {
        // Length counts characters, the point included: "12.5+3.25" has a longer operand of 4 and
        // becomes a column at size 18, while 5 or more uses size 15. Shorter pairs, and sums of
        // more than two operands, go on one line.
        const std::size_t longer = std::max(parts[0].size(), parts[1].size());
        if (longer == 4) {
            auto top = inLayer(100, 50, 18, FONT, parts[0], -H(15), -H(17), HAlign::Right);
            lineUpPoints(top, inLayer(100, 50, 18, FONT, sym + parts[1], -H(15), H(12), HAlign::Right));
            return;
        }
        if (longer >= 5) {
            const double x = TextView::has(parts[0], ".") ? -H(35) : -H(20);
            auto top = inLayer(120, 40, 15, FONT, parts[0], x, -H(20), HAlign::Right);
            lineUpPoints(top, inLayer(120, 40, 15, FONT, sym + parts[1], x, H(10), HAlign::Right));
            return;
        }
    }
    drawOneLine(value);
}

void BubbleView::lineUpPoints(const std::shared_ptr<engine::display::TextField>& top,
                              const std::shared_ptr<engine::display::TextField>& bottom) {
    // A column sum is read digit under digit: right-aligned lines with different decimals
    // are moved left by what the other line has more after its point.
    auto decimals = [](const std::shared_ptr<engine::display::TextField>& line) {
        // The measured tail includes the point itself, so a whole number counts as 0 and its last
        // digit ends up where the other line's point begins.
        const auto point = line->text().find('.');
        return point == std::string::npos ? 0.0
                                          : NotationDrawing::advance(line->fontName(), line->fontSizeUsed(),
                                                                     line->text().substr(point));
    };
    const double a = decimals(top), b = decimals(bottom);
    // With digits 10 wide and a point of 4, "12.5" over "+3.25" has tails of 14 and 24, so the top
    // line moves 10 left and the points meet.
    if (a < b) top->setX(top->x() - (b - a));
    else if (b < a) bottom->setX(bottom->x() - (a - b));
}

void BubbleView::drawOneLine(const std::string& value) {
    auto line = inLayer(200, 100, 25, FONT, value, -H(5), 0);
    int steps = 0;
    // The size falls by 0.1 until the line fits H(100). From 25 down to the floor of 1 is about
    // 240 steps, so the size floor is reached well before the step cap.
    while (NotationDrawing::textWidth(line) > H(100) && line->fontSize() - 0.1 >= MIN_FONT_SIZE &&
           steps++ < MAX_SHRINK_STEPS)
        line->setFontSize(line->fontSize() - 0.1);
}

void BubbleView::dispDivision(const std::string& value, double x, double y, double size) {
    auto parts = TextView::split(value, "/");
    if (parts.size() < 2) {
        // A text without a slash is drawn whole at size 25, whatever size was asked for. Plain
        // operands of an expression come through here.
        inLayer(100, 100, 25, FONT, value, x, y + H(20));
        return;
    }
    auto numerator = inLayer(60, 35, size, FONT, parts[0], x, y);
    auto bar = NotationDrawing::bar(*text, x - H(20), y + H(13));
    auto denominator = inLayer(60, 35, size, FONT, parts[1], x, y + H(46));
    // Smaller digits need less room: the lines move from 46 apart to 36, in units of H, around a
    // bar shortened to 0.8.
    if (size != 25) {
        numerator->setY(numerator->y() + H(5));
        denominator->setY(denominator->y() - H(5));
        bar->setScale(0.8);
        bar->setX(bar->x() + H(5));
    }
}

// Shrinks only the layer; the pieces drawMixed and drawDivisionSign put on the bubble itself keep
// their size.
void BubbleView::reScale() {
    // Measured in the layer's own space: the bubble itself may still be at scale 0 while it
    // pops in, which would make every width in its space 0.
    const double unscaled = text->getBounds(text.get()).width;
    // The width is measured once and multiplied by the current scale: content 250 wide against a
    // limit of 200 stops near scale 0.8, after about 200 steps.
    for (int steps = 0; unscaled * text->scaleX() > H(200) && text->scaleX() - 0.001 >= MIN_SCALE &&
                        steps < MAX_SHRINK_STEPS;
         ++steps) {
        text->setScaleX(text->scaleX() - 0.001);
        text->setScaleY(text->scaleY() - 0.001);
    }
}

}  // namespace zumora
