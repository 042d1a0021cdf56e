/*
 * Places text pieces and bar images in a holder, then measures and moves them as groups. A group
 * is a run of child indices from `from` up to but not including `to`, so the order in which pieces
 * were added decides what belongs together. Measuring goes through ink(), which unites the visible
 * bounds of the children, and the spacing and centring steps are built on it and on shift().
 * joinWithOperator() combines them to set two operands and the operator between them.
 */
#include "view/components/NotationDrawing.h"

#include <algorithm>

#include "view/display/starHelper.h"

namespace zumora {

std::shared_ptr<engine::display::TextField> NotationDrawing::text(engine::display::DisplayObjectContainer& holder, double w,
                                                                double h, double size, const std::string& font,
                                                                const std::string& content, double x, double y,
                                                                engine::gfx::HAlign align) {
    auto piece = starHelper::getTextField(w, h, content, size, font);
    piece->setHAlign(align);
    piece->setX(x);
    piece->setY(y);
    holder.addChild(piece);
    return piece;
}

std::shared_ptr<engine::display::Image> NotationDrawing::bar(engine::display::DisplayObjectContainer& holder, double x,
                                                           double y) {
    auto picture = starHelper::getImage(BAR_TEXTURE, BAR_ATLAS);
    picture->setX(x);
    picture->setY(y);
    holder.addChild(picture);
    return picture;
}

double NotationDrawing::textWidth(const std::shared_ptr<engine::display::TextField>& piece) {
    // This is the extent of the drawn text, not of the field's box; a null piece counts as 0.
    return piece ? piece->textBounds().width : 0;
}

double NotationDrawing::textHeight(const std::shared_ptr<engine::display::TextField>& piece) {
    return piece ? piece->textBounds().height : 0;
}

namespace {
// The part of one child a child sees, in its holder's space (no rotation in notation pieces).
engine::gfx::Rectangle inkOf(const std::shared_ptr<engine::display::DisplayObject>& child) {
    engine::gfx::Rectangle local{0, 0, 0, 0};
    if (auto field = std::dynamic_pointer_cast<engine::display::TextField>(child)) {
        local = field->textBounds();
        // An empty text has no ink, so the field's position must not stretch the group.
        if (local.width <= 0) return {};
    } else if (auto picture = std::dynamic_pointer_cast<engine::display::Image>(child)) {
        local = picture->getBounds(picture.get());
    } else {
        return {};
    }
    // Maps local bounds through pivot and scale: with x 100, local x 10, pivot 30 and scale 0.5
    // the left edge is 100 + (10 - 30) * 0.5 = 90, and a width of 40 becomes 20.
    return {child->x() + (local.x - child->pivotX()) * child->scaleX(),
            child->y() + (local.y - child->pivotY()) * child->scaleY(), local.width * child->scaleX(),
            local.height * child->scaleY()};
}
}  // namespace

engine::gfx::Rectangle NotationDrawing::ink(const engine::display::DisplayObjectContainer& holder, int from, int to) {
    engine::gfx::Rectangle all{};
    bool any = false;
    for (int i = std::max(0, from); i < std::min(to, holder.numChildren()); ++i) {
        const auto one = inkOf(holder.getChildAt(i));
        // An empty rectangle sits at 0, 0 and would pull the union towards the holder's origin.
        if (one.width <= 0 && one.height <= 0) continue;
        all = any ? all.united(one) : one;
        any = true;
    }
    return all;
}

// The line is the middle of the first image in the run, so one at y 50 with height 6 gives 53. A
// run of text alone has no line.
std::optional<double> NotationDrawing::barLine(const engine::display::DisplayObjectContainer& holder, int from,
                                               int to) {
    for (int i = std::max(0, from); i < std::min(to, holder.numChildren()); ++i) {
        auto child = holder.getChildAt(i);
        if (!std::dynamic_pointer_cast<engine::display::Image>(child)) continue;
        const auto frame = inkOf(child);
        return frame.y + frame.height / 2;
    }
    return std::nullopt;
}

void NotationDrawing::shift(engine::display::DisplayObjectContainer& holder, int from, int to, double dx, double dy) {
    for (int i = std::max(0, from); i < std::min(to, holder.numChildren()); ++i) {
        auto child = holder.getChildAt(i);
        child->setX(child->x() + dx);
        child->setY(child->y() + dy);
    }
}

// Moves the right run only, and only to the right. If the left ink ends at 120, the gap is 4 and
// the right ink starts at 118, the right run moves by 6; a run already far enough away stays put.
void NotationDrawing::standClear(engine::display::DisplayObjectContainer& holder, int leftFrom, int leftTo, int from,
                                 int to) {
    const auto left = ink(holder, leftFrom, leftTo), right = ink(holder, from, to);
    if (left.width <= 0 || right.width <= 0) return;
    const double overlap = left.right() + clearGap() - right.x;
    if (overlap > 0) shift(holder, from, to, overlap, 0);
}

void NotationDrawing::centreOn(engine::display::DisplayObjectContainer& holder, int from, int to, double y) {
    const auto box = ink(holder, from, to);
    if (box.height <= 0) return;
    // Moves by the difference of centres: ink from 40 to 60 has its centre at 50, so a y of 60
    // shifts the run down by 10.
    shift(holder, from, to, 0, y - (box.y + box.height / 2));
}

// The indices must satisfy first <= op <= second <= end, with the three runs side by side in the
// holder: left operand, operator, right operand.
void NotationDrawing::joinWithOperator(engine::display::DisplayObjectContainer& holder, int first, int op, int second,
                                       int end) {
    // The order matters: the operator may move right here, and the second operand must then be
    // cleared from its new place.
    standClear(holder, first, op, op, second);
    standClear(holder, op, second, second, end);
    const auto before = barLine(holder, first, op), after = barLine(holder, second, end);
    // The left operand's bar wins when both have one, and then neither operand is moved
    // vertically. An operand without a bar is centred on the other's; with no bar at all the
    // heights stay as they are.
    const auto line = before ? before : after;
    if (!line) return;
    centreOn(holder, op, second, *line);
    if (!before) centreOn(holder, first, op, *line);
    if (!after) centreOn(holder, second, end, *line);
}

double NotationDrawing::clearGap() { return starHelper::getHDXPos(4); }

double NotationDrawing::advance(const std::string& font, double size, const std::string& text) {
    auto face = engine::gfx::BitmapFont::get(font);
    // A font that is not found gives an advance of 0.
    return face ? face->advance(text, size) : 0;
}

}  // namespace zumora
