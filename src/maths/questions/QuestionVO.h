#pragma once
#include "maths/questions/BubbleVO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zumora {

// One question of a level, as QuestionBuilder makes it from one `item` of the level file each
// time the level is parsed. Fixed items copy their texts and bubbles; generated items (a non-empty
// number/random) draw their numbers, expected answer and bubbles once per parse, so a
// question that comes round again in the same play shows the same numbers. The level's
// lists hold it by shared_ptr: the play area keys its per-question records by identity and
// the views' changes (bubble order, results, right pops still needed) carry over.
class QuestionVO {
public:
    // A generated bubble with this value text: colour "greenBubble", empty evaluation text.
    void addBubble(std::string value) {
        bubbles.push_back(std::make_shared<BubbleVO>(std::move(value), BubbleVO::GREEN_BUBBLE, ""));
    }
    // True when a bubble built earlier for this question shows this text ("taken" compares
    // texts, so 4 and "4" are the same bubble).
    bool hasBubble(const std::string& value) const {
        for (const auto& bubble : bubbles)
            if (bubble->value() == value) return true;
        return false;
    }

    std::string qtext;         // upper-cased at the end of construction
    std::string qmode;         // question mode ("Addition", "OddEven", "ascending" ...)
    std::string answer;        // expected-answer text; its meaning depends on the mode
    std::string number;        // operand text, comma operands, or a sentence with a "_"
    std::string eval;          // expected value text in modes that compare with it
    std::string type;          // display type(s) or fill-the-blank kind
    std::string mechanicType;  // "Mcq", "SkipCounting", "Sorting", "LinePop", "DragPop"
    std::string quesTime;      // seconds allowed, as text
    std::string ordering;      // "grid", "normal" or ""
    std::string itemID;        // the item's IID
    double labelFlag = 0;      // number-line label switch
    double difficulty = 0;     // item difficulty b of the adaptive order
    double discrimination = 0; // item discrimination a of the adaptive order
    // Number-line ends; "" when the item gives none, which the number line must refuse.
    std::string leftEndPoint;
    std::string rightEndPoint;
    std::string guides;                 // label positions as one text (the item's fpos)
    std::vector<std::string> guideArr;  // guides split at ",", empty entries kept
    std::optional<std::string> randomPositioning;  // "random"/"order" for many sorting bubbles
    std::vector<std::shared_ptr<BubbleVO>> bubbles;
    int noOfCorrectAns = 0;               // right pops still needed in the current showing
    std::vector<std::string> permutArray; // working list of digit orderings
    std::vector<BubbleVO> bubbleList;     // the item's own bubble elements, in file order
    // True when the question cannot be asked as built (its numbers do not read, or its mode
    // cannot ask them); the level leaves it out. Logged when set.
    bool refused = false;

};

}  // namespace zumora
