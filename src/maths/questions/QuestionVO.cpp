/*
 * Turns one item element into a finished question, all within the constructor. The texts of the
 * file are read first, a generated item then has its question generator rewrite them, and the
 * bubbles are made last, because option steps such as the sentence ones read back the number,
 * answer and eval left by the question step. Which generator runs is decided by ordered tests on
 * mode, mechanic and kind. A combination that matches no row is passed over silently, so the
 * record keeps the texts it had.
 */
#include "maths/questions/QuestionVO.h"

#include "engine/core/Trace.h"
#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"
#include "maths/questions/ArithmeticGenerators.h"
#include "maths/questions/MultipleGenerators.h"
#include "maths/questions/PlaceValueGenerators.h"
#include "maths/questions/SentenceGenerators.h"

#include <cctype>
#include <cmath>

namespace zumora {

namespace {

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

using Generator = void (*)(pugi::xml_node, QuestionVO&);

// The fill-the-blank kinds: each has its question step and its bubble step; any other kind
// has neither.
struct FillTheBlankKind {
    const char* type;
    Generator question;
    Generator options;
};

const FillTheBlankKind* fillTheBlankKind(const std::string& type) {
    using M = MultipleGenerators;
    using P = PlaceValueGenerators;
    using S = SentenceGenerators;
    // The table is static so that the returned pointer stays valid after the call. Question and
    // bubble steps sit in one row, which keeps both dispatchers in agreement about a kind.
    static const FillTheBlankKind kinds[] = {
        {"PlaceValueMissingNumber", P::QuestionPlaceValueMissingNumber, P::OptionsPlaceValueMissingNumber},
        {"PlaceValueStandard", P::QuestionPlaceValueStandard, P::OptionsPlaceValueStandard},
        {"PlaceValueExpanded", P::QuestionPlaceValueExpanded, P::OptionsPlaceValueExpanded},
        {"Boxes", M::QuestionBoxes, M::OptionsBoxes},
        {"MakeTen", M::QuestionMakeTen, M::OptionsMakeTen},
        {"AdditionSentence", S::QuestionAdditionSentence, S::OptionsAdditionSentence},
        {"SubtractionSentence", S::QuestionSubtractionSentence, S::OptionsSubtractionSentence},
    };
    for (const FillTheBlankKind& kind : kinds)
        if (type == kind.type) return &kind;
    // An unknown kind gives null, and both callers test for it before they call a step.
    return nullptr;
}

}  // namespace

QuestionVO::QuestionVO(pugi::xml_node item) {
    pugi::xml_node question = item.child("data").child("question");
    qtext = LevelXml::childText(question, "text");
    qmode = LevelXml::childText(question, "mode");
    answer = LevelXml::childText(question, "answer");
    labelFlag = LevelXml::toNumber(LevelXml::childText(question, "labelFlag"));
    itemID = LevelXml::childText(item, "IID");
    number = LevelXml::childText(question, "number");
    eval = LevelXml::childText(question, "eval");
    type = LevelXml::childText(question, "type");
    mechanicType = LevelXml::childText(question, "mechanicType");
    quesTime = LevelXml::childText(question, "quesTime");
    ordering = LevelXml::childText(question, "ordering");
    difficulty = LevelXml::toNumber(LevelXml::childText(question, "difficulty"));
    discrimination = LevelXml::toNumber(LevelXml::childText(question, "discrimination"));
    // The bubbles of the file are kept apart from the ones the question shows: a fixed item copies
    // them later, and a grid may use the first one as its list of values.
    for (pugi::xml_node bubble : question.child("bubbles").children("bubble"))
        bubbleList.emplace_back(LevelXml::childText(bubble, "value"), LevelXml::childText(bubble, "type"),
                                LevelXml::childText(bubble, "eval"));

    const bool generated = isGenerated(question);
    // This needs number and answer to be read already, and replaces the eval text of the file.
    // Generated charts skip it because their generator runs on the next line.
    if (!generated && qmode == "Chart") deriveChartEval();
    if (generated) runQuestionGenerator(item);

    // Upper-casing comes after the generator so that a question text written by it is converted
    // too.
    qtext = upper(std::move(qtext));
    readEndPoints(LevelXml::childText(question, "endpts"));
    guides = LevelXml::childText(question, "fpos");
    guideArr = LevelXml::split(guides);

    // The grid test comes before the fixed or generated test, so a grid item of either sort gets
    // its bubbles from buildGridBubbles. Both parts are required: an "Mcq" item with "grid"
    // ordering takes the ordinary path.
    const bool gridKind = (mechanicType == "Sorting" || mechanicType == "SkipCounting") && ordering == "grid";
    if (gridKind) {
        buildGridBubbles(item);
    } else if (!generated) {
        // Each shown bubble is a new object, so a change made to it during play does not reach
        // bubbleList. A bubble without an eval gets the empty text.
        for (const BubbleVO& file : bubbleList)
            bubbles.push_back(std::make_shared<BubbleVO>(file.value(), file.type(), file.eval.value_or("")));
    } else {
        runOptionGenerator(item);
    }
}

void QuestionVO::addBubble(std::string value) {
    bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), BubbleVO::GREEN_BUBBLE, ""));
}

bool QuestionVO::hasBubble(const std::string& value) const {
    for (const auto& bubble : bubbles)
        if (bubble->value() == value) return true;
    return false;
}

bool QuestionVO::isGenerated(pugi::xml_node question) const {
    // The text of number/random alone decides this: an element that is present but empty still
    // makes a fixed item.
    return !LevelXml::pathText(question, {"number", "random"}).empty();
}

// A fixed chart item names the digit it asks for by its place from the right; the expected
// value is that digit of the number. A place outside the number asks for nothing.
void QuestionVO::deriveChartEval() {
    eval = EvaluateResult::digitAtPlace(number, LevelXml::toNumber(answer));
    // An empty digit is only logged here; the refused flag is left as it was.
    if (eval.empty()) engine::core::Trace::log("level", "chart item " + itemID + " names a digit outside its number");
}

void QuestionVO::readEndPoints(const std::string& endpts) {
    std::vector<std::string> ends = LevelXml::split(endpts);
    // Items without endpts reach this line too, so it relies on split returning at least one entry
    // for an empty text. "0,20" gives the ends "0" and "20", while "0" alone leaves the right end
    // empty.
    leftEndPoint = ends[0];
    rightEndPoint = ends.size() > 1 ? ends[1] : "";
}

// The first row that matches draws the question; the order of the rows is the rule (a
// "SkipCounting" multiple is a count-by grid, never a six-bubble multiple question).
void QuestionVO::runQuestionGenerator(pugi::xml_node item) {
    using A = ArithmeticGenerators;
    using M = MultipleGenerators;
    using P = PlaceValueGenerators;
    using S = SentenceGenerators;
    // Two modes depend on the mechanic as well: "Multiple" with "Mcq" goes to QuestionMultiple,
    // with "SkipCounting" it falls through to QuestionCountBy, and with "Sorting" it matches no
    // row.
    const bool mcq = mechanicType == "Mcq";
    const bool skipCounting = mechanicType == "SkipCounting";
    if (qmode == "FillTheBlank") {
        if (const FillTheBlankKind* kind = fillTheBlankKind(type)) kind->question(item, *this);
    } else if (qmode == "IntegerRounding") M::QuestionIntegerRounding(item, *this);
    else if (qmode == "Greater") A::QuestionGreater(item, *this);
    else if (mcq && qmode == "Multiple") M::QuestionMultiple(item, *this);
    else if (mcq && qmode == "Factor") M::QuestionFactor(item, *this);
    else if (qmode == "Lesser") A::QuestionLesser(item, *this);
    else if (qmode == "Underlined") P::QuestionUnderlined(item, *this);
    else if (qmode == "PlaceValueExpanded") P::QuestionPlaceValueExpandedMode(item, *this);
    else if (qmode == "Chart") P::QuestionChart(item, *this);
    else if (qmode == "Model" || qmode == "Image") P::QuestionModel(item, *this);
    else if (qmode == "PlaceValue") P::QuestionPlaceValue(item, *this);
    else if (qmode == "Compare") A::QuestionCompare(item, *this);
    else if (qmode == "Addition") A::QuestionAddition(item, *this);
    else if (qmode == "Division") A::QuestionDivision(item, *this);
    else if (qmode == "Multiplication") A::QuestionMultiplication(item, *this);
    else if (qmode == "Subtraction") A::QuestionSubtraction(item, *this);
    else if (skipCounting && qmode == "OddEven") M::QuestionOddEven(item, *this);
    else if (skipCounting && (qmode == "Multiple" || qmode == "Factor")) M::QuestionCountBy(item, *this);
    else if (qmode == "ThreeOperands") S::QuestionThreeOperands(item, *this);
}

// The bubbles of a generated item that is not a grid: the first row that matches. The
// mode is tested before the mechanic, so a "SkipCounting" multiple outside a grid gets none.
void QuestionVO::runOptionGenerator(pugi::xml_node item) {
    using A = ArithmeticGenerators;
    using M = MultipleGenerators;
    using P = PlaceValueGenerators;
    using S = SentenceGenerators;
    pugi::xml_node question = item.child("data").child("question");
    // This text separates items whose numbers move in steps from plain ranges, and several modes
    // below choose their bubble step by it.
    const std::string numberType = LevelXml::pathText(question, {"number", "type"});
    if (qmode == "Chart") P::OptionsChart(item, *this);
    else if (qmode == "Model" || qmode == "Image") P::OptionsModel(item, *this);
    else if (qmode == "Underlined") P::OptionsUnderline(item, *this);
    else if (qmode == "PlaceValue") P::OptionsPlaceValue(item, *this);
    else if (qmode == "ascending") A::OptionsAscending(item, *this);
    else if (qmode == "PlaceValueExpanded") P::OptionsPVExpandedMode(item, *this);
    else if (qmode == "Compare") A::OptionsCompare(item, *this);
    else if (qmode == "Addition") {
        if (numberType == "Multiple") S::OptionsAdditionMultiples(item, *this);
        else A::OptionsAddition(item, *this);
    } else if (qmode == "Multiplication") {
        // The sentence form is tested before the number type, so an item that declares both gets
        // the sentence bubbles.
        if (LevelXml::pathText(question, {"type", "mechanic"}) == "Sentence") A::OptionsMultiplicationSentence(item, *this);
        else if (numberType == "Multiple") S::OptionsMultiplicationMultiples(item, *this);
        else A::OptionsMultiplication(item, *this);
    } else if (qmode == "Division") {
        if (numberType == "Multiple1") S::OptionsDivisionMultiples(item, *this);
        else A::OptionsDivision(item, *this);
    } else if (qmode == "Subtraction") {
        if (numberType == "Multiple") S::OptionsSubtractionMultiples(item, *this);
        else A::OptionsSubtraction(item, *this);
    } else if (qmode == "FillTheBlank") {
        // The lookup repeats the one of the question step, so a fill-the-blank question generator
        // must leave type unchanged for its own bubble step to be found.
        if (const FillTheBlankKind* kind = fillTheBlankKind(type)) kind->options(item, *this);
    } else if (qmode == "Greater") A::OptionsGreater(item, *this);
    else if (qmode == "Lesser") A::OptionsLesser(item, *this);
    else if (qmode == "IntegerRounding") M::OptionsIntegerRounding(item, *this);
    else if (qmode == "ThreeOperands") S::OptionsThreeOperands(item, *this);
    else if (mechanicType == "Mcq" && (qmode == "Multiple" || qmode == "Factor" || qmode == "Prime"))
        M::OptionsMultiple(item, *this);
}

// Grid bubbles: consecutive numbers for the rule modes; the other modes list their values
// in the first bubble's value, each entry one bubble with that bubble's colour and eval.
void QuestionVO::buildGridBubbles(pugi::xml_node item) {
    // The rule modes return before bubbleList is looked at, so such a grid needs no bubble element
    // in the file.
    if (qmode == "Prime" || qmode == "OddEven" || qmode == "Multiple" || qmode == "Factor") {
        MultipleGenerators::OptionsOddEven(item, *this);
        return;
    }
    if (bubbleList.empty()) {
        engine::core::Trace::log("level", "grid item " + itemID + " has no bubble to list its values");
        return;
    }
    // The reference stays valid during the loop because the loop appends to bubbles, a different
    // list from bubbleList. A first bubble with the value "2,4,6" becomes three bubbles of the
    // same type and eval.
    const BubbleVO& first = bubbleList.front();
    for (std::string& value : LevelXml::split(first.value()))
        bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), first.type(), first.eval.value_or("")));
}

}  // namespace zumora
