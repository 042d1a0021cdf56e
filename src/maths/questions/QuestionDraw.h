#pragma once
#include "maths/LevelXml.h"
#include "maths/NumberText.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zumora {

class QuestionVO;

// What every question generator shares: the item's elements, the draws, and the bounded
// "draw again while it is already a bubble" loop. A downloaded level file decides how much
// a generator does, so every redraw loop stops at ATTEMPT_CAP and every bubble count at
// MAX_BUBBLES; a question that hits a cap keeps the bubbles it has and is logged as an
// invalid item, and the level goes on.
class QuestionDraw {
public:
    static inline constexpr int ATTEMPT_CAP = 1000;
    static inline constexpr std::size_t MAX_BUBBLES = 32;

    // The `question` element of an item (an item or a question element may be given).
    static pugi::xml_node questionOf(pugi::xml_node node);
    // The text under `number` of the question ("random", "type", "multiple" ...).
    static std::string numberText(pugi::xml_node node, const char* child);
    // A fresh uniform value in [0, 1).
    static double r();
    // True half the time (a draw below 0.5).
    static bool half();
    // floor(r x count) as a whole number from 0 to count - 1.
    static int pick(int count);
    // A uniform pick of one entry.
    static const std::string& pickFrom(const std::vector<std::string>& list);
    // The range draw of the item's single range (number/random split at "-").
    static double drawSingle(pugi::xml_node node);
    // Two independent picks from type/random joined by ",": "Chart,Model".
    static std::string twoDisplayTypes(pugi::xml_node node);
    // The shortest text of a number.
    static std::string text(double value) { return NumberText::shortest(value); }
    // Logs that an item of the level file cannot be built as written.
    static void invalidItem(const QuestionVO& q, std::string_view why);

    // Adds the first candidate whose text is not yet a bubble: next(attempt) gives the
    // candidate of attempt 0, 1, ... At the cap nothing is added, the item is logged and
    // false tells the generator to stop adding bubbles.
    template <typename Next>
    static bool addFree(QuestionVO& q, Next next);
};

}  // namespace zumora

#include "maths/questions/QuestionVO.h"

namespace zumora {

template <typename Next>
bool QuestionDraw::addFree(QuestionVO& q, Next next) {
    for (int attempt = 0; attempt < ATTEMPT_CAP; ++attempt) {
        std::string value = next(attempt);
        if (!q.hasBubble(value)) {
            q.addBubble(std::move(value));
            return true;
        }
    }
    invalidItem(q, "no free bubble value within the attempt cap");
    return false;
}

}  // namespace zumora
