/*
 * Runs one number-line question from layout to completion. build() clears the view, picks the
 * slots, draws the line with its labels and schedules the bubbles; newBubble() then puts each one
 * in its slot. During a drag onDragMoved() keeps a marker on the line, and onDrop() compares the
 * bubble's bounds with the zone that dropZone() derives through lineX() from the line's end
 * values. The labels live in the static tables of GuideHelper as well as on the view, so clearing
 * the view also has to take its own entries out of those tables.
 */
#include "mechanics/LinePop.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/Easing.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/Tween.h"
#include "engine/core/Trace.h"
#include "frame/NumberLine.h"
#include "maths/LevelXml.h"
#include "maths/NumberConverter.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "mechanics/BubGuide.h"
#include "mechanics/GuideHelper.h"
#include "mechanics/InputPanel.h"

namespace zumora {

namespace {

double H(double v) { return starHelper::getHDXPos(v); }

// The scattered slots hold seven bubbles; a crowded question takes the grid, lifted less so
// that every row stays clear of the line.
constexpr double CROWDED_LIFT = 80;

// A number as the line reads it: plain decimal digits, shortest form.
std::string numberText(double value) {
    // The longest fixed forms of a double, about 309 digits for the largest and some 330 to 345
    // characters for the smallest fractions, fit in 512.
    char buffer[512];
    auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return failed == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

// Bubbles sit in a holder, so their x and y are converted through the parent before they are
// compared with stage heights. A bubble without a parent gives its own coordinates.
engine::gfx::Point stagePosition(const BubbleView& bubble) {
    auto parent = bubble.parent();
    return parent ? parent->localToGlobal({bubble.x(), bubble.y()}) : engine::gfx::Point{bubble.x(), bubble.y()};
}

}  // namespace

std::shared_ptr<LinePop> LinePop::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<LinePop>();
    view->questionVO = question;
    view->build();
    return view;
}

// The order matters: remove() drops what an earlier build left behind before startLayout() begins,
// and the slots must be chosen before scheduleBubbles(), because newBubble() reads slotList and
// liftY.
void LinePop::build() {
    remove();
    startLayout();
    demo.reset();
    const std::size_t n = bubbleCount();
    if (n <= Random::SCATTERED_SLOTS) {
        slotList = Random::getStaticShuffledXYArray();
        liftY = 200;
    } else {
        engine::core::Trace::log("level", "a number line of " + std::to_string(n) +
                                              " bubbles has no room in the scattered slots: the grid instead");
        slotList = Random::getGridXYArray(n);
        liftY = CROWDED_LIFT;
    }
    // Every bubble has a place to be dragged to, so all n count as right answers, and the level's
    // total of needed pops grows by the same n.
    questionVO->noOfCorrectAns = int(n);
    addNeededPops(double(n));

    // The label tables are static and outlast a view, so they are emptied before this question
    // adds its own labels.
    GuideHelper::guideArray.clear();
    GuideHelper::removeAllGuides();
    line = std::make_shared<Numberline>();
    line->setX(starHelper::getXPos(512) + (AppConstants::aspectRatio == "3X2" ? 7 : 0));
    line->setY(starHelper::getYPos(620));
    addChild(line);
    auto self = std::static_pointer_cast<LinePop>(this->self());
    // The end labels come after the tick labels, so an end value repeated among the ticks
    // stands above its tick.
    later<LinePop>(0, [](LinePop& view) { view.addEndLabels(); });

    addChild(holder);
    scheduleBubbles(FIRST_BUBBLE_MS, STEP_MS);

    // This depends only on the two end values, so one check serves every tick. With ends such as
    // "5" and "5" no tick can be placed, and each non-empty entry is logged and skipped.
    const bool placeable = lineReads();
    for (const auto& entry : questionVO->guideArr) {
        if (entry.empty()) continue;
        if (!placeable || !std::isfinite(NumberConverter::stringToDec(entry))) {
            engine::core::Trace::log("numberline", "item " + questionVO->itemID + ": no place for the label \"" +
                                                       entry + "\" on a line from \"" + questionVO->leftEndPoint +
                                                       "\" to \"" + questionVO->rightEndPoint + "\"");
            continue;
        }
        // The x passed here is the place before the aspect shift, as in lineX().
        GuideHelper::addSingleGuide(self, FWHelper::getPixelOf(entry, *questionVO), entry);
    }

    std::shared_ptr<engine::display::DisplayObjectContainer> text;
    panel = addPanel("Drag bubbles on the numberline", 510, 900, text);
    engine::anim::Juggler::main()
        .tween(panel, 0.5, engine::anim::Easing::backOut)
        ->animate(engine::anim::Property::Y, starHelper::getYPos(720));
}

void LinePop::addEndLabels() {
    addGuide(H(AppConstants::LEFT_FLAG_POINT.x), questionVO->leftEndPoint, true);
    addGuide(H(AppConstants::LEFT_FLAG_POINT.x + AppConstants::FLAG_DISTANCE), questionVO->rightEndPoint, true);
}

// The jump from scale 10 to 1 runs only when the label really stands on this view; a label with
// another parent, or none, is returned as it is.
std::shared_ptr<Guide> LinePop::addGuide(double x, const std::string& text, bool popIn,
                                         const std::optional<std::string>& bubbleText) {
    auto me = std::static_pointer_cast<engine::display::DisplayObjectContainer>(self());
    auto label = GuideHelper::addSingleGuide(me, x, text, GuideHelper::LINE_Y, bubbleText);
    if (popIn && label->parent().get() == this) {
        label->labelHolder->setScale(10);
        engine::anim::Juggler::main()
            .tween(label->labelHolder, 0.5)
            ->animate(engine::anim::Property::SCALE_X, 1)
            .animate(engine::anim::Property::SCALE_Y, 1);
    }
    return label;
}

// Text that does not read as a finite number fails here. Equal ends fail too, since a line from 3
// to 3 has no length on which to place a value.
bool LinePop::lineReads() const {
    const double left = LevelXml::toNumber(questionVO->leftEndPoint);
    const double right = LevelXml::toNumber(questionVO->rightEndPoint);
    return std::isfinite(left) && std::isfinite(right) && left != right;
}

// The value goes to getPixelOf() as text, the same form in which build() passes the tick labels,
// so a bubble and a tick of equal value are placed by one calculation.
std::optional<double> LinePop::lineX(double value) const {
    if (!questionVO || !std::isfinite(value) || !lineReads()) return std::nullopt;
    return FWHelper::getPixelOf(numberText(value), *questionVO);
}

// Unlike lineX(), the result includes the aspect shift, so it can be compared with stage bounds.
// The zone is 7 design units wide and runs from design y 570 to 730; its height is the difference
// of two converted positions, which cancels any offset in the conversion.
std::optional<engine::gfx::Rectangle> LinePop::dropZone(double value) const {
    auto x = lineX(value);
    if (!x) return std::nullopt;
    return engine::gfx::Rectangle{*x - H(ZONE_HALF_WIDTH) + GuideHelper::xShift(), starHelper::getYPos(ZONE_TOP),
                                  H(2 * ZONE_HALF_WIDTH), starHelper::getYPos(ZONE_TOP + ZONE_HEIGHT) -
                                                              starHelper::getYPos(ZONE_TOP)};
}

std::optional<engine::gfx::Point> LinePop::dropPoint(const BubbleView& bubble) const {
    const auto zone = dropZone(valueOf(bubble));
    if (!zone) return std::nullopt;
    return engine::gfx::Point{zone->x + zone->width / 2, zone->y + zone->height / 2};
}

// These positions include the aspect shift because they are stage places; addEndLabels() hands
// over its x without it.
std::vector<MechanicView::LineEnd> LinePop::lineEnds() const {
    if (!questionVO) return {};
    const double y = starHelper::getYPos(GuideHelper::LINE_Y);
    const double left = H(AppConstants::LEFT_FLAG_POINT.x) + GuideHelper::xShift();
    return {{questionVO->leftEndPoint, {left, y}},
            {questionVO->rightEndPoint, {left + H(AppConstants::FLAG_DISTANCE), y}}};
}

// An index past the table shares the last slot: with 7 slots, index 9 takes slot 6. The lift is
// subtracted in design units before conversion, so a slot at y 500 with a lift of 200 becomes 300.
std::shared_ptr<BubbleView> LinePop::newBubble(std::size_t index) {
    if (slotList.empty()) return nullptr;
    playArrivalSound(index);
    auto bubble = BubbleView::create(BubbleView::colorArr[index % BubbleView::colorArr.size()],
                                     questionVO->bubbles[index]);
    if (bubble->bubbleClip) bubble->bubbleClip->setScale(0.9);
    const Random::Slot slot = slotList[std::min(index, slotList.size() - 1)];
    placeHome(bubble, slot.posX, slot.posY - liftY);
    return bubble;
}

// The weak pointer keeps the first bubble while it lives and does not prolong its life; once it is
// gone, the next one noted takes its place.
void LinePop::noteDemo(const std::shared_ptr<BubbleView>& bubble, std::size_t) {
    if (demo.expired()) demo = bubble;
}

// The hand appears only if the noted bubble is alive, the demonstration is still switched on and
// the bubble's value has a place on the line to carry it to.
void LinePop::addInstructionScreen() {
    auto bubble = demo.lock();
    if (!bubble || !InstructionScreen::loop) return;
    auto x = lineX(valueOf(*bubble));
    if (!x) return;
    InstructionScreen::addNumberLineDemoScreen(
        std::static_pointer_cast<engine::display::DisplayObjectContainer>(self()), bubble,
        {*x + GuideHelper::xShift(), starHelper::getYPos(GuideHelper::LINE_Y)}, bubble->value().value_or(""),
        afterDemoPass());
}

// The timeline is killed before the screen is closed, so it can't go on moving the bubble. A
// bubble the child is dragging is left out, because a bob would pull against the finger.
void LinePop::stopHand() {
    if (InstructionScreen::timeline1) InstructionScreen::timeline1->kill();
    InstructionScreen::popBubble(true, false);
    // The carried bubble is back home; it bobs again like the others.
    if (auto bubble = demo.lock(); bubble && bubble != dragged) bubble->resumeTween();
}

// The marker follows the bubble sideways but stays at the line's height. It is created at the
// first low drag and then reused.
void LinePop::onDragMoved(const std::shared_ptr<BubbleView>& bubble) {
    const auto at = stagePosition(*bubble);
    auto stage = starHelper::stageRef;
    if (at.y <= starHelper::getYPos(DROP_LINE_Y) || !stage) {
        hideMarker();
        return;
    }
    if (!bubGuide) bubGuide = std::make_shared<BubGuide>();
    bubGuide->setX(at.x);
    bubGuide->setY(starHelper::getYPos(GuideHelper::LINE_Y));
    stage->addChild(bubGuide);  // again on top at every move
}

void LinePop::hideMarker() {
    if (bubGuide) bubGuide->removeFromParent();
}

// Height is judged first, so only a bubble let go below the drop line can cost a wrong answer;
// exactly at design y 540 still counts as above. After that, any overlap of the bubble's bounds
// with the narrow zone is enough, and the bubble's centre need not lie inside it.
void LinePop::onDrop(const std::shared_ptr<BubbleView>& bubble, engine::gfx::Point point) {
    hideMarker();
    if (stagePosition(*bubble).y <= starHelper::getYPos(DROP_LINE_Y)) {
        flyHome(bubble);  // let go above the line: not an answer
        return;
    }
    const double value = valueOf(*bubble);
    const auto zone = dropZone(value);
    if (!zone || !bubble->getBounds(nullptr).overlaps(*zone)) {
        flyHome(bubble);
        sendWrongAnswer();
        return;
    }
    // The text is read before the pop, as the label needs it afterwards. Dereferencing lineX()
    // below is valid because dropZone() returned a zone, which it does only when lineX() has a
    // value.
    const auto text = bubble->value();
    popAt(bubble, point);
    addGuide(*lineX(value), text.value_or(""), false, text);
    if (!countRightDrop(1, point)) return;
    later<LinePop>(COMPLETE_DELAY, [](LinePop&) {
        GuideHelper::guideArray.clear();
        sendCompleteQuestion();
    });
}

// Other views may have labels in the same tables, so only those whose parent is this view go. They
// are collected first and detached last: both filters test the parent, and detaching earlier would
// leave entries behind in guideArray.
void LinePop::removeOwnGuides() {
    std::vector<std::shared_ptr<Guide>> own;
    std::erase_if(GuideHelper::guideDic, [&](const auto& entry) {
        if (!entry.second || entry.second->parent().get() != this) return false;
        own.push_back(entry.second);
        return true;
    });
    std::erase_if(GuideHelper::guideArray, [this](const auto& label) { return label->parent().get() == this; });
    for (const auto& label : own) label->removeFromParent(true);
}

void LinePop::removeAllBubbles() {
    takeOffAll();
    hideMarker();
    removeOwnGuides();
    if (line) line->removeFromParent(true);
    line.reset();
}

// The marker hangs on the stage and not on this view, so clearView() must run, through
// removeAllBubbles() and hideMarker(), while bubGuide is still set. Resetting it first would leave
// the marker on the stage. clearView() also cancels the delayed steps, including end labels not
// yet added.
void LinePop::remove() {
    releaseDrag();
    clearView();
    bubGuide.reset();
    panel.reset();
    demo.reset();
}

std::shared_ptr<engine::display::DisplayObject> LinePop::numberLine() const { return line; }

}  // namespace zumora
