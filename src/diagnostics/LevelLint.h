#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zumora {

class QuestionVO;

// The content authors' checker: builds every level file under a folder many times with
// different seeds and reports what would trouble a child: a question without a right
// bubble, with only right ones or, where it has one answer, with several; a two-way guess,
// bubbles that read the same, more bubbles than the layout has slots, bubble texts that are
// not numbers, drag pairs that do not pair up or pair more than one way, sorting ties, a
// bubble to place on a mark the number line already prints, a question asked twice in one
// play, a number beyond the grade (for files in a "Grade - N" folder) or outside the range a
// three-number item declares for it, a question that asks something else than its item's
// text, a strip above the question left without a text, a comparison whose operand kinds do
// not fit its operands, a generator that gave up, a question the game would not serve (among
// them a drawn number outside the item's ranges), a negative number where the mode asks for
// none, level settings that keep a level from ending, and a level that is slow to build or
// asks more work than the game allows.
class LevelLint {
public:
    // One thing wrong. question is the item's place in its file (from 1); 0 for the level.
    struct Finding {
        std::string file;
        std::string itemId;
        int question = 0;
        std::string what;
        int builds = 0;     // builds (of all seeds) that showed it
        int firstSeed = 0;  // the seed to reproduce it with
    };
    struct Report {
        int levels = 0;
        int questions = 0;
        std::vector<Finding> findings;
    };

    // Builds of each level, seeds 1 to seeds. With teaching off only what makes a question
    // unanswerable is reported, not what a teacher would mend (two-way guesses, all bubbles
    // right, pairs or orders with more than one answer, a bubble on a printed mark, repeats,
    // numbers beyond the grade or a three-number item's ranges, a prompt other than the item's,
    // an empty question strip, comparison kinds that do not fit their operands).
    explicit LevelLint(int seeds = 200, bool teaching = true) : seeds(seeds), teaching(teaching) {}

    // Every level file (an .xml whose root is `level`) under dir, recursively, in name order.
    void checkFolder(const std::filesystem::path& dir, Report& report) const;
    // One level file.
    void checkFile(const std::filesystem::path& file, Report& report) const;

    // "FILE: item IID, question K: WHAT (in B of S builds, first seed F)".
    std::string format(const Finding& finding) const;
    // "N levels, M questions, K findings".
    static std::string summary(const Report& report);
    // A level whose quickest build takes more processor time than this is reported.
    static inline constexpr double SLOW_BUILD_MS = 50;

    // What is wrong with one built question, given the level's layout ("moving" or "");
    // teaching adds what a teacher would mend.
    static std::vector<std::string> checkQuestion(const QuestionVO& question, const std::string& levelType, bool teaching = true);

private:
    int seeds;
    bool teaching;
};

}  // namespace zumora
