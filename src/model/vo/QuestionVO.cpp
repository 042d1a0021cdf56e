/*
 * Builds one question from a level file's item element: the constructor reads the plain fields
 * first, then derives the expected value of a fixed chart item, and last makes the bubbles. That
 * order matters, because the derivation reads answer, number and itemID and the bubbles come from
 * bubbleList. bubbleList keeps the entries as the file gives them, while bubbles holds shared
 * objects that addBubble can extend later.
 */
#include "model/vo/QuestionVO.h"

#include "engine/core/Trace.h"
#include "helper/LevelXml.h"

#include <cctype>
#include <cmath>

namespace zumora {

namespace {

std::string upper(std::string s) {
    // The inner cast is needed because toupper is undefined for negative char values, which bytes
    // above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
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
    for (pugi::xml_node bubble : question.child("bubbles").children("bubble"))
        bubbleList.emplace_back(LevelXml::childText(bubble, "value"), LevelXml::childText(bubble, "type"),
                                LevelXml::childText(bubble, "eval"));

    // A generated item gets neither a derived digit nor the file's bubbles here.
    const bool generated = isGenerated(question);
    if (!generated && qmode == "Chart") deriveChartEval();

    qtext = upper(std::move(qtext));
    readEndPoints(LevelXml::childText(question, "endpts"));
    guides = LevelXml::childText(question, "fpos");
    guideArr = LevelXml::split(guides);

    const bool gridKind = (mechanicType == "Sorting" || mechanicType == "SkipCounting") && ordering == "grid";
    // Tested before the generated case, so a grid item takes its bubbles from the list even when
    // it is generated.
    if (gridKind) {
        buildGridBubbles(question);
    } else if (!generated) {
        // New objects are made, so a change to a bubble in play leaves bubbleList as it was read.
        for (const BubbleVO& file : bubbleList)
            bubbles.push_back(std::make_shared<BubbleVO>(file.value(), file.type(), file.eval.value_or("")));
    }
}

void QuestionVO::addBubble(std::string value) {
    bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), BubbleVO::GREEN_BUBBLE, ""));
}

// Compares exact text, so "7" and "07" are different values.
bool QuestionVO::hasBubble(const std::string& value) const {
    for (const auto& bubble : bubbles)
        if (bubble->value() == value) return true;
    return false;
}

// An item counts as generated when its number element has a random child with some text in it.
bool QuestionVO::isGenerated(pugi::xml_node question) const {
    return !LevelXml::pathText(question, {"number", "random"}).empty();
}

// A fixed chart item names the digit it asks for by its place from the right; the expected
// value is that digit of the number. A place outside the number asks for nothing.
void QuestionVO::deriveChartEval() {
    double place = LevelXml::toNumber(answer);
    // Place 0 is the last digit. For number "4725" and answer "1" the position is 4 - 1 - 1 = 2,
    // which picks "2". The sum is done in double so that an empty number gives a negative position
    // instead of wrapping round.
    double position = static_cast<double>(number.size()) - 1 - place;
    // Also catches an answer that gave NaN, which must not reach the cast to an index below.
    if (!std::isfinite(position) || position < 0 || position >= static_cast<double>(number.size())) {
        engine::core::Trace::log("level", "chart item " + itemID + " names a digit outside its number");
        eval.clear();
        return;
    }
    eval = std::string(1, number[static_cast<std::size_t>(position)]);
}

void QuestionVO::readEndPoints(const std::string& endpts) {
    std::vector<std::string> ends = LevelXml::split(endpts);
    // Relies on split returning at least one entry, even for an empty text.
    leftEndPoint = ends[0];
    rightEndPoint = ends.size() > 1 ? ends[1] : "";
}

// Grid items of the other modes list their values in the first bubble's value; each entry
// becomes one bubble with that bubble's colour and evaluation text.
void QuestionVO::buildGridBubbles(pugi::xml_node question) {
    if (bubbleList.empty()) {
        engine::core::Trace::log("level", "grid item " + itemID + " has no bubble to list its values");
        return;
    }
    // This reference stays valid through the loop because only bubbles grows, not bubbleList.
    const BubbleVO& first = bubbleList.front();
    for (std::string& value : LevelXml::split(first.value()))
        bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), first.type(), first.eval.value_or("")));
}

}  // namespace zumora
