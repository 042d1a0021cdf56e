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
// invalid item, and the level goes on. A question drawn from text that does not read, or
// that its mode cannot ask, is refused: it is logged and never served.
//
// The work of a whole level build is bounded as well, so a small level file cannot freeze
// the game: every question, redraw and number-loop step is charged to the build, and a level
// that asks more than LEVEL_WORK_LIMIT is refused as a whole.
class QuestionDraw {
public:
    static inline constexpr int ATTEMPT_CAP = 1000;
    static inline constexpr std::size_t MAX_BUBBLES = 32;
    // Work of one level build, in steps of a number loop (a trial division, a sieve or list
    // step); a level at the limit builds in well under 50 ms.
    static inline constexpr long long LEVEL_WORK_LIMIT = 1000000;
    // The share of reading one item and making its record.
    static inline constexpr long long QUESTION_WORK = 300;
    // The share of one redraw (a candidate made, written as text and compared).
    static inline constexpr long long ATTEMPT_WORK = 40;

    // Counts the work of one level build while it lives; builds do not nest.
    class LevelWork {
    public:
        LevelWork();
        ~LevelWork();
        LevelWork(const LevelWork&) = delete;
        LevelWork& operator=(const LevelWork&) = delete;
        // True once the build asked for more than LEVEL_WORK_LIMIT.
        bool exceeded() const;
        // The work charged so far.
        long long spent() const;
    };
    // Charges work to the level build under way. False once the build has used up its limit
    // (the generator then stops); always true outside a level build.
    static bool spend(long long steps);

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
    // Marks the question as not to be served, and logs why.
    static void refuse(QuestionVO& q, std::string_view why);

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
    for (int attempt = 0; attempt < ATTEMPT_CAP && spend(ATTEMPT_WORK); ++attempt) {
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
