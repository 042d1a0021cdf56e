/*
 * Runs a question whose bubbles must be popped from the smallest value up. build() places a bubble
 * for every value and sorts the evaluated numbers into values, whose front is the answer expected
 * next. bubbleTouched() passes the tapped text to checkAnswer(), which removes that front on a
 * match; the bubble then leaves bubbleList too. Once values is empty the question counts as
 * answered, and complete() follows after a short delay unless remove() cancels it.
 */
#include "mechanics/Sorting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/anim/Juggler.h"
#include "engine/core/Trace.h"
#include "engine/display/TouchEvent.h"
#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"
#include "maths/Random.h"
#include "maths/questions/BubbleVO.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "model/LevelProxy.h"
#include "view/components/BubbleView.h"
#include "view/components/InstructionScreen.h"
#include "view/display/starHelper.h"
#include "view/figures/PanelAtlas.h"

namespace zumora {

namespace {

constexpr double FRACTION_TOLERANCE = 0.001;
constexpr double PANEL_X = 512;
constexpr double PANEL_Y = 150;
constexpr double BLOCK_X = 300;
constexpr double BLOCK_Y = 270;
constexpr double BLOCK_STEP = 140;
constexpr double TEXT_POP_SECONDS = 0.2;

// The whole text as one number, or NaN.
double plainNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The number must fill the trimmed text: " 7.5 " gives 7.5, while "7a", "" and "+7" give NaN,
    // since from_chars takes no leading plus sign. NaN equals nothing, so such a text never
    // matches.
    double out = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc{} || end != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return out;
}

bool isFractionForm(const std::string& text) { return text.find_first_of("/?") != std::string::npos; }

}  // namespace

std::shared_ptr<Sorting> Sorting::create(const std::shared_ptr<QuestionVO>& question) {
    auto view = std::make_shared<Sorting>();
    view->questionVO = question;
    view->build();
    return view;
}

double Sorting::readValue(const std::string& text) {
    if (isFractionForm(text)) return EvaluateResult::eval(text);
    const auto percent = text.find('%');
    // Only the text before the sign counts: "45%" is read as 45 / 100 = 0.45.
    if (percent != std::string::npos) return plainNumber(std::string_view(text).substr(0, percent)) / 100;
    return plainNumber(text);
}

std::vector<CustomShape::Point> Sorting::blockFor(std::size_t n) {
    auto points = CustomShape::getfixPositions(n);
    if (points.size() >= n) return points;
    // No full block of four rows: four rows of as many columns as it takes.
    engine::core::Trace::log("level", "a sorting question of " + std::to_string(n) +
                                          " bubbles has no full block: 4 rows of " + std::to_string((n + 3) / 4));
    points.clear();
    // Rounds up: 13 bubbles need (13 + 3) / 4 = 4 columns, which gives 16 positions, x from 300 to
    // 720 and y from 270 to 690.
    const std::size_t columns = (n + 3) / 4;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t col = 0; col < columns; ++col)
            points.push_back({BLOCK_X + BLOCK_STEP * double(col), BLOCK_Y + BLOCK_STEP * double(row)});
    return points;
}

void Sorting::build() {
    remove();
    const auto& list = questionVO->bubbles;
    const std::size_t n = list.size();
    demo.reset();
    bubbleList.clear();
    values.clear();
    timerStarted = false;
    done = false;
    holder = std::make_shared<engine::display::DisplayObjectContainer>();

    const bool block = n > MAX_SCATTERED;
    std::vector<CustomShape::Point> positions = block ? blockFor(n) : std::vector<CustomShape::Point>{};
    const std::vector<Random::Slot> slots = block ? std::vector<Random::Slot>{} : Random::getStaticShuffledXYArray();
    const bool inOrder = questionVO->randomPositioning == "order";

    for (std::size_t i = 0; i < n; ++i) {
        const std::string value = list[i]->value();
        auto bubble = selectRandomBubble(value);
        onTouchBegan(bubble, &Sorting::bubbleTouched);
        if (block) {
            // Takes the front position for "order", otherwise a picked one of those left; erasing
            // it keeps two bubbles from sharing a place. blockFor() returns at least n positions,
            // so the list can't run out.
            const std::size_t at = inOrder ? 0 : LevelXml::pickIndex(positions.size());
            bubble->setX(starHelper::getXPos(positions[at].x));
            bubble->setY(starHelper::getYPos(positions[at].y));
            positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // The index isn't checked, so there must be at least MAX_SCATTERED scattered slots.
            bubble->setX(starHelper::getXPos(slots[i].posX));
            bubble->setY(starHelper::getYPos(slots[i].posY));
            std::weak_ptr<BubbleView> bobber = bubble;
            // Starts are staggered: bubble 3 begins to bob after 450 ms. The weak pointer keeps
            // the timer from holding on to a bubble popped before then.
            later<Sorting>(BOB_STEP * double(i), [bobber](Sorting&) {
                if (auto b = bobber.lock()) startBob(b);
            });
        }
        bubble->reScale();
        holder->addChild(bubble);
        bubbleList.push_back(bubble);
        // eval() fills the list here while readValue() reads the tap, so both must give the same
        // double for plain numbers and per cents, which are compared with ==.
        values.push_back(EvaluateResult::eval(value));
    }
    addChild(holder);
    addPanel();

    // Smallest first; a value that reads as no number goes last (and is never matched).
    std::ranges::stable_sort(values, [](double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; });
    addNeededPops(double(n));
    sendBubblesPlaced();

    if (n == 0) return;
    // The same eval() of the same text gives the same double, so == is enough here; among equal
    // values the first in list order gets the hand.
    for (const auto& bubble : bubbleList)
        if (EvaluateResult::eval(bubble->value().value_or("")) == values.front()) {
            demo = bubble;
            break;
        }
    InstructionScreen::loop = true;
    AppConstants::instructionFlag = false;
    later<Sorting>(HAND_DELAY, [](Sorting& view) { view.showTapDemo(view.demo); });
}

std::shared_ptr<BubbleView> Sorting::selectRandomBubble(const std::string& value) {
    const std::string& colour = BubbleView::colorArr[LevelXml::pickIndex(BubbleView::colorArr.size())];
    auto bubble = BubbleView::create(colour, std::make_shared<BubbleVO>(value, colour, ""));
    if (bubble->text) bubble->text->setTouchable(false);
    return bubble;
}

void Sorting::addPanel() {
    auto panel = std::make_shared<engine::display::DisplayObjectContainer>();
    panel->setX(starHelper::getXPos(PANEL_X));
    panel->setY(starHelper::getYPos(PANEL_Y));
    // The panel is added after the holder and so lies above it; if touchable, it could catch
    // touches meant for the bubbles.
    panel->setTouchable(false);
    auto backdrop = starHelper::getImage("inputOverlay0000", PanelAtlas::name());
    starHelper::setPivot(backdrop);
    panel->addChild(backdrop);
    std::string upper = questionVO->qtext;
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    auto text = starHelper::getTextField(800, 100, upper, 25, "dimboFW");
    text->setScale(2);
    text->setAlpha(0.2);
    panel->addChild(text);
    addChild(panel);
    engine::anim::Juggler::main()
        .tween(text, TEXT_POP_SECONDS)
        ->animate(engine::anim::Property::SCALE_X, 1)
        .animate(engine::anim::Property::SCALE_Y, 1)
        .animate(engine::anim::Property::ALPHA, 1);
}

std::vector<std::string> Sorting::wantedOrder() const {
    // Each value expected, in turn, named by the first bubble not yet named that shows it.
    std::vector<std::string> order;
    // The marks keep equal values apart: with two bubbles showing 5, the first 5 in values names
    // one and the second 5 the other. The comparison is that of checkAnswer(), so the order agrees
    // with the taps it accepts.
    std::vector<bool> named(bubbleList.size(), false);
    for (double value : values)
        for (std::size_t i = 0; i < bubbleList.size(); ++i) {
            if (named[i]) continue;
            const std::string text = bubbleList[i]->value().value_or("");
            const double read = readValue(text);
            if (isFractionForm(text) ? std::fabs(read - value) < FRACTION_TOLERANCE : read == value) {
                named[i] = true;
                order.push_back(text);
                break;
            }
        }
    return order;
}

// A match changes the list, so this must be called once per tap. With 2, 2, 5 expected, either
// bubble showing 2 matches and leaves 2, 5; a 5 tapped next fails and leaves the list as it is.
bool Sorting::checkAnswer(const std::string& value) {
    if (values.empty()) return false;
    const double read = readValue(value);
    const bool match = isFractionForm(value) ? std::fabs(read - values.front()) < FRACTION_TOLERANCE
                                             : read == values.front();
    if (match) values.erase(values.begin());
    return match;
}

void Sorting::bubbleTouched(const std::shared_ptr<BubbleView>& bubble, engine::display::TouchEvent& event) {
    // A bubble already popped (a second finger in the same touch) is not judged again.
    if (done || std::ranges::find(bubbleList, bubble) == bubbleList.end()) return;
    const auto touch = event.getTouch(bubble.get(), engine::display::TouchPhase::BEGAN);
    if (!touch) return;
    // The pop uses this point, so the burst appears where the finger landed rather than at the
    // bubble's centre.
    bubble->point = {touch->globalX(), touch->globalY()};
    if (!checkAnswer(bubble->value().value_or(""))) {
        sendWrongAnswer();
        wobble(bubble);
        wobble(bubble->bubbleClip, 1.1);
        return;
    }
    if (endDemo()) {
        engine::anim::Juggler::main().resumeAll();
        if (!timerStarted) {
            timerStarted = true;
            sendStartTimer();
        }
    }
    const engine::gfx::Point at = bubble->point;
    std::erase(bubbleList, bubble);
    popBubble(bubble, at);
    const bool last = values.empty();
    // answered() turns true at once, before the event goes out and through the 100 ms until
    // complete() runs.
    if (last) markAnswered();
    sendCorrectAnswer({LevelProxy::CORRECT_COINS, at});
    if (last) {
        done = true;
        later<Sorting>(COMPLETE_DELAY, [](Sorting& view) { view.complete(); });
    }
}

// later() holds a shared pointer to the view during this call, so the view outlives its removal
// from the parent until the event is sent.
void Sorting::complete() {
    removeAllBubbles();
    sendCompleteQuestion();
}

// build() gets here through remove() before the view has a parent, and calls can repeat, so each
// step must accept a view that is already empty or detached.
void Sorting::removeAllBubbles() {
    takeOffBubbles(bubbleList);
    removeFromParent();
}

void Sorting::remove() {
    // The bob starts, the hand's start and the pending end die with the question.
    clearView();
    holder.reset();
    demo.reset();
}

}  // namespace zumora
