#include "maths/questions/QuestionBuilder.h"

#include "engine/core/Trace.h"
#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"
#include "maths/NumberText.h"
#include "maths/questions/ArithmeticGenerators.h"
#include "maths/questions/MultipleGenerators.h"
#include "maths/questions/PlaceValueGenerators.h"
#include "maths/questions/QuestionDraw.h"
#include "maths/questions/SentenceGenerators.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace zumora {

namespace {

std::string upper(std::string s) {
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
    return nullptr;
}

bool isGenerated(pugi::xml_node question) {
    return !LevelXml::pathText(question, {"number", "random"}).empty();
}

// A fixed chart item names the digit it asks for by its place from the right; the expected
// value is that digit of the number. A place outside the number asks for nothing.
void deriveChartEval(QuestionVO& q) {
    q.eval = EvaluateResult::digitAtPlace(q.number, LevelXml::toNumber(q.answer));
    if (q.eval.empty())
        engine::core::Trace::log("level", "chart item " + q.itemID + " names a digit outside its number");
}

void readEndPoints(QuestionVO& q, const std::string& endpts) {
    std::vector<std::string> ends = LevelXml::split(endpts);
    q.leftEndPoint = ends[0];
    q.rightEndPoint = ends.size() > 1 ? ends[1] : "";
}

// The first row that matches draws the question; the order of the rows is the rule (a
// "SkipCounting" multiple is a count-by grid, never a six-bubble multiple question).
void runQuestionGenerator(QuestionVO& q, pugi::xml_node item) {
    using A = ArithmeticGenerators;
    using M = MultipleGenerators;
    using P = PlaceValueGenerators;
    using S = SentenceGenerators;
    const bool mcq = q.mechanicType == "Mcq";
    const bool skipCounting = q.mechanicType == "SkipCounting";
    if (q.qmode == "FillTheBlank") {
        if (const FillTheBlankKind* kind = fillTheBlankKind(q.type)) kind->question(item, q);
    } else if (q.qmode == "IntegerRounding") M::QuestionIntegerRounding(item, q);
    else if (q.qmode == "Greater") A::QuestionGreater(item, q);
    else if (mcq && q.qmode == "Multiple") M::QuestionMultiple(item, q);
    else if (mcq && q.qmode == "Factor") M::QuestionFactor(item, q);
    else if (q.qmode == "Lesser") A::QuestionLesser(item, q);
    else if (q.qmode == "Underlined") P::QuestionUnderlined(item, q);
    else if (q.qmode == "PlaceValueExpanded") P::QuestionPlaceValueExpandedMode(item, q);
    else if (q.qmode == "Chart") P::QuestionChart(item, q);
    else if (q.qmode == "Model" || q.qmode == "Image") P::QuestionModel(item, q);
    else if (q.qmode == "PlaceValue") P::QuestionPlaceValue(item, q);
    else if (q.qmode == "Compare") A::QuestionCompare(item, q);
    else if (q.qmode == "Addition") A::QuestionAddition(item, q);
    else if (q.qmode == "Division") A::QuestionDivision(item, q);
    else if (q.qmode == "Multiplication") A::QuestionMultiplication(item, q);
    else if (q.qmode == "Subtraction") A::QuestionSubtraction(item, q);
    else if (skipCounting && q.qmode == "OddEven") M::QuestionOddEven(item, q);
    else if (skipCounting && (q.qmode == "Multiple" || q.qmode == "Factor")) M::QuestionCountBy(item, q);
    else if (q.qmode == "ThreeOperands") S::QuestionThreeOperands(item, q);
}

// The bubbles of a generated item that is not a grid: the first row that matches. The
// mode is tested before the mechanic, so a "SkipCounting" multiple outside a grid gets none.
void runOptionGenerator(QuestionVO& q, pugi::xml_node item) {
    using A = ArithmeticGenerators;
    using M = MultipleGenerators;
    using P = PlaceValueGenerators;
    using S = SentenceGenerators;
    pugi::xml_node question = item.child("data").child("question");
    const std::string numberType = LevelXml::pathText(question, {"number", "type"});
    if (q.qmode == "Chart") P::OptionsChart(item, q);
    else if (q.qmode == "Model" || q.qmode == "Image") P::OptionsModel(item, q);
    else if (q.qmode == "Underlined") P::OptionsUnderline(item, q);
    else if (q.qmode == "PlaceValue") P::OptionsPlaceValue(item, q);
    else if (q.qmode == "ascending") A::OptionsAscending(item, q);
    else if (q.qmode == "PlaceValueExpanded") P::OptionsPVExpandedMode(item, q);
    else if (q.qmode == "Compare") A::OptionsCompare(item, q);
    else if (q.qmode == "Addition") {
        if (numberType == "Multiple") S::OptionsAdditionMultiples(item, q);
        else A::OptionsAddition(item, q);
    } else if (q.qmode == "Multiplication") {
        if (LevelXml::pathText(question, {"type", "mechanic"}) == "Sentence") A::OptionsMultiplicationSentence(item, q);
        else if (numberType == "Multiple") S::OptionsMultiplicationMultiples(item, q);
        else A::OptionsMultiplication(item, q);
    } else if (q.qmode == "Division") {
        if (numberType == "Multiple1") S::OptionsDivisionMultiples(item, q);
        else A::OptionsDivision(item, q);
    } else if (q.qmode == "Subtraction") {
        if (numberType == "Multiple") S::OptionsSubtractionMultiples(item, q);
        else A::OptionsSubtraction(item, q);
    } else if (q.qmode == "FillTheBlank") {
        if (const FillTheBlankKind* kind = fillTheBlankKind(q.type)) kind->options(item, q);
    } else if (q.qmode == "Greater") A::OptionsGreater(item, q);
    else if (q.qmode == "Lesser") A::OptionsLesser(item, q);
    else if (q.qmode == "IntegerRounding") M::OptionsIntegerRounding(item, q);
    else if (q.qmode == "ThreeOperands") S::OptionsThreeOperands(item, q);
    else if (q.mechanicType == "Mcq" && (q.qmode == "Multiple" || q.qmode == "Factor" || q.qmode == "Prime"))
        M::OptionsMultiple(item, q);
}

// Grid bubbles: consecutive numbers for the rule modes; the other modes list their values
// in the first bubble's value, each entry one bubble with that bubble's colour and eval.
void buildGridBubbles(QuestionVO& q, pugi::xml_node item) {
    if (q.qmode == "Prime" || q.qmode == "OddEven" || q.qmode == "Multiple" || q.qmode == "Factor") {
        MultipleGenerators::OptionsOddEven(item, q);
        return;
    }
    if (q.bubbleList.empty()) {
        engine::core::Trace::log("level", "grid item " + q.itemID + " has no bubble to list its values");
        return;
    }
    const BubbleVO& first = q.bubbleList.front();
    for (std::string& value : LevelXml::split(first.value()))
        q.bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), first.type(), first.eval.value_or("")));
}

// The operands of a sum, difference or product that lie outside every range the item
// declares ("34 + 7" from "20-89,11-19"), described; none when all lie inside. The digit rules
// of regrouping move operands, so a draw can leave the author's ranges.
std::optional<std::string> outsideRanges(pugi::xml_node item, const QuestionVO& q) {
    if (q.qmode != "Addition" && q.qmode != "Subtraction" && q.qmode != "Multiplication") return std::nullopt;
    const std::string random = LevelXml::pathText(item, {"data", "question", "number", "random"});
    if (random.empty()) return std::nullopt;  // a fixed item shows what its author wrote
    double lo = INFINITY, hi = -INFINITY;
    for (const std::string& entry : LevelXml::split(random)) {
        std::pair<double, double> bounds;
        if (auto range = LevelXml::rangeBounds(entry)) {
            bounds = {std::min(range->first, range->second), std::max(range->first, range->second)};
        } else {
            const double value = EvaluateResult::eval(entry);
            if (!std::isfinite(value)) return std::nullopt;  // unreadable: refused as such
            bounds = {value, value};
        }
        lo = std::min(lo, bounds.first);
        hi = std::max(hi, bounds.second);
    }
    for (const std::string& operand : LevelXml::split(q.number)) {
        const double value = EvaluateResult::eval(operand);
        if (std::isfinite(value) && (value < lo || value > hi))
            return "its number " + operand + " lies outside the item's ranges (" + NumberText::shortest(lo) + " to " +
                   NumberText::shortest(hi) + ")";
    }
    return std::nullopt;
}

// One draw of the item.
QuestionVO buildOnce(pugi::xml_node item) {
    const std::size_t unreadableBefore = LevelXml::unreadableDraws();
    QuestionVO q;
    if (!QuestionDraw::spend(QuestionDraw::QUESTION_WORK)) {
        // The level has used up its work: the rest is not built (the level says so once).
        q.itemID = LevelXml::childText(item, "IID");
        q.refused = true;
        return q;
    }
    pugi::xml_node question = item.child("data").child("question");
    q.qtext = LevelXml::childText(question, "text");
    q.qmode = LevelXml::childText(question, "mode");
    q.answer = LevelXml::childText(question, "answer");
    q.labelFlag = LevelXml::toNumber(LevelXml::childText(question, "labelFlag"));
    q.itemID = LevelXml::childText(item, "IID");
    q.number = LevelXml::childText(question, "number");
    q.eval = LevelXml::childText(question, "eval");
    q.type = LevelXml::childText(question, "type");
    q.mechanicType = LevelXml::childText(question, "mechanicType");
    q.quesTime = LevelXml::childText(question, "quesTime");
    q.ordering = LevelXml::childText(question, "ordering");
    q.difficulty = LevelXml::toNumber(LevelXml::childText(question, "difficulty"));
    q.discrimination = LevelXml::toNumber(LevelXml::childText(question, "discrimination"));
    for (pugi::xml_node bubble : question.child("bubbles").children("bubble"))
        q.bubbleList.emplace_back(LevelXml::childText(bubble, "value"), LevelXml::childText(bubble, "type"),
                                  LevelXml::childText(bubble, "eval"));

    const bool generated = isGenerated(question);
    if (!generated && q.qmode == "Chart") deriveChartEval(q);
    if (generated) runQuestionGenerator(q, item);

    q.qtext = upper(std::move(q.qtext));
    readEndPoints(q, LevelXml::childText(question, "endpts"));
    q.guides = LevelXml::childText(question, "fpos");
    q.guideArr = LevelXml::split(q.guides);

    const bool gridKind = (q.mechanicType == "Sorting" || q.mechanicType == "SkipCounting") && q.ordering == "grid";
    if (gridKind) {
        buildGridBubbles(q, item);
    } else if (!generated) {
        for (const BubbleVO& file : q.bubbleList)
            q.bubbles.push_back(std::make_shared<BubbleVO>(file.value(), file.type(), file.eval.value_or("")));
    } else {
        runOptionGenerator(q, item);
    }
    if (!q.refused && LevelXml::unreadableDraws() != unreadableBefore)
        QuestionDraw::refuse(q, "a number it is drawn from cannot be read");
    return q;
}

}  // namespace

QuestionVO QuestionBuilder::build(pugi::xml_node item) {
    for (int attempt = 1;; ++attempt) {
        QuestionVO q = buildOnce(item);
        if (q.refused) return q;
        std::optional<std::string> outside = outsideRanges(item, q);
        if (!outside) return q;
        // Drawn again: the rule can meet the ranges; a range that never lets it is refused.
        if (attempt == RANGE_ATTEMPTS) {
            QuestionDraw::refuse(q, *outside + " in " + std::to_string(RANGE_ATTEMPTS) + " draws");
            return q;
        }
    }
}

}  // namespace zumora
