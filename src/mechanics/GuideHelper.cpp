/*
 * Puts labels on the number line and keeps them from covering one another. addSingleGuide looks in
 * guideDic for a label at the same x and starts the new one above it; pushClear then lifts it past
 * the markers of the labels in guideArray. Both tables are shared static state, so the labels
 * added earlier decide where a later one goes and whether it still fits.
 */
#include "mechanics/GuideHelper.h"

#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "engine/display/Quad.h"
#include "engine/gfx/Rectangle.h"
#include "model/AppConstants.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

double H(double v) { return starHelper::getHDXPos(v); }
double V(double v) { return starHelper::getHDYPos(v); }

// Pushing a label clear never takes more steps than this, whatever the labels' sizes.
constexpr int MAX_PUSH_STEPS = 4000;

// The box of a label's marker head, in the label's parent's space.
engine::gfx::Rectangle markerBox(const Guide& label) {
    return {label.x() + label.bg->x(), label.y() + label.bg->y(), H(69), V(69)};
}

}  // namespace

double GuideHelper::xShift() {
    const std::string& aspect = AppConstants::aspectRatio;
    if (aspect == "16X9") return 55;
    if (aspect == "3X2") return -25;
    if (aspect == "4X3HD") return 20;
    return 0;
}

std::shared_ptr<Guide> GuideHelper::addSingleGuide(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                                                   double x, const std::string& text, double y,
                                                   const std::optional<std::string>& bubbleText) {
    x += xShift();
    auto label = std::make_shared<Guide>(bubbleText.value_or(text));
    label->setX(x);
    label->setY(starHelper::getYPos(y));
    if (!parent) return label;
    // The key is the shifted x, compared as an exact double: labels at the very same x stack here,
    // and near ones are left to pushClear. A label with an empty text has no value and is not
    // stacked on.
    if (auto there = guideDic.find(x); there != guideDic.end() && there->second && there->second->value) {
        if (bubbleText && *bubbleText == *there->second->value) return label;
        label->setY(there->second->y() - V(STACK_STEP));
    }
    if (guideArray.size() >= MAX_LABELS) {
        engine::core::Trace::log("numberline", "more than " + std::to_string(MAX_LABELS) + " labels; \"" +
                                                   bubbleText.value_or(text) + "\" left out");
        return label;
    }
    parent->addChild(label);
    guideDic[x] = label;
    // The new label joins guideArray after this loop, so it is not tested against itself.
    for (const auto& earlier : guideArray) pushClear(parent, label, *earlier);
    guideArray.push_back(label);
    return label;
}

void GuideHelper::pushClear(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                            const std::shared_ptr<Guide>& label, const Guide& earlier) {
    const double before = label->y();
    const engine::gfx::Rectangle other = markerBox(earlier);
    engine::gfx::Rectangle box = markerBox(*label);
    int steps = 0;
    // The first test takes the marker's box alone; after a step the label's whole bounds are
    // tested.
    while (box.overlaps(other) && steps < MAX_PUSH_STEPS) {
        label->setY(label->y() - V(1));
        box = label->getBounds(parent.get());
        ++steps;
    }
    if (steps == 0) return;
    // Part of the climb is given back. Where V(v) equals v, 120 steps up and 50 down leave a rise
    // of 70, which becomes the bar's height; 50 steps or fewer leave no bar.
    label->setY(label->y() + V(50));
    const double rise = before - label->y();
    // A label that ends up no higher than it started needs no bar to the line.
    if (rise <= 0) return;
    auto bar = std::make_shared<engine::display::Quad>(H(6), rise, 0x333333);
    bar->setAlpha(0.2);
    bar->setTouchable(false);
    bar->setX(label->x());
    bar->setY(label->y() + V(23.5));
    if (starHelper::isHD()) {
        label->setY(label->y() - 10);
        bar->setY(bar->y() - 18);
        bar->setX(bar->x() - 8);
        bar->setHeight(bar->height() + 13);
    }
    parent->addChild(bar);
}

void GuideHelper::removeAllGuides() {
    for (auto& [x, label] : guideDic)
        if (label) label->removeFromParent(true);
    guideDic.clear();
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
// The reset empties the tables and does not touch the display tree.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("GuideHelper", engine::core::RunState::Depth::Game, [] {
        GuideHelper::guideDic.clear();
        GuideHelper::guideArray.clear();
    });
}  // namespace

}  // namespace zumora
