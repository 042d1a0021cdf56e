// level-dump [--seeds N] FILE...
// Prints every question of each level file as a child would meet it, for N draws (3 unless
// given): the question text, the operands, the expected answer and every bubble in double
// quotes, with "*" after the bubbles the answer check accepts. Content reviewers read this
// instead of the XML.
#include "engine/core/RandomSource.h"
#include "maths/EvaluateResult.h"
#include "maths/questions/QuestionBuilder.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Only these two mechanics judge a bubble by the answer check when it is laid out; the others
// compare values of their own (order, line place, pairs), so no "*" is shown for them.
bool judgedByAnswerCheck(const zumora::QuestionVO& q) {
    return q.mechanicType == "Mcq" || q.mechanicType == "SkipCounting";
}

void dumpQuestion(const zumora::QuestionVO& q, int index) {
    std::cout << "  " << index << ". [" << q.qmode << "/" << q.mechanicType;
    if (!q.type.empty()) std::cout << "/" << q.type;
    std::cout << ", " << q.quesTime << " s] " << q.qtext << "\n";
    std::cout << "     number: " << q.number << "   answer: " << q.answer;
    if (!q.eval.empty()) std::cout << "   eval: " << q.eval;
    if (!q.leftEndPoint.empty()) std::cout << "   line: " << q.leftEndPoint << " to " << q.rightEndPoint << " labels " << q.guides;
    std::cout << "\n     bubbles:";
    const bool judged = judgedByAnswerCheck(q);
    for (const auto& bubble : q.bubbles) {
        // Quoted, so a bubble whose text has spaces ("3 rows of 4") reads as one bubble.
        std::cout << " \"" << bubble->value() << "\"";
        if (bubble->eval && !bubble->eval->empty()) std::cout << "(=" << *bubble->eval << ")";
        if (judged && zumora::EvaluateResult::checkQuestion(q, bubble->value())) std::cout << "*";
    }
    std::cout << "\n";
}

}  // namespace

constexpr const char* USAGE =
    "usage: level-dump [--seeds N] FILE...\n"
    "  prints every question of each level file for N draws (default 3), each bubble\n"
    "  in double quotes, with \"*\" after the ones the answer check accepts\n";

int main(int argc, char** argv) {
    int seeds = 3;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--seeds" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 100000) {
                std::cerr << "level-dump: --seeds wants a whole number from 1 to 100000\n";
                return 2;
            }
            seeds = static_cast<int>(n);
        } else if (!arg.empty() && arg.front() == '-') {
            std::cerr << "level-dump: unknown option '" << arg << "'\n" << USAGE;
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    int status = 0;
    for (const std::string& file : files) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) {
            std::cerr << file << ": not a readable level file\n";
            status = 1;
            continue;
        }
        pugi::xml_node level = doc.child("level");
        if (!level) {
            std::cerr << file << ": not a level file (no <level> element)\n";
            status = 1;
            continue;
        }
        pugi::xml_node data = level.child("global-data").child("data");
        std::cout << "== " << file << "  (" << data.child_value("levelName") << ", "
                  << data.child_value("totalTrials") << " questions, demo "
                  << data.child_value("demoFlag") << ")\n";
        for (int seed = 1; seed <= seeds; ++seed) {
            engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(static_cast<std::uint64_t>(seed)));
            std::cout << " draw " << seed << "\n";
            int index = 0;
            for (pugi::xml_node item : level.child("items").children("item")) dumpQuestion(zumora::QuestionBuilder::build(item), ++index);
        }
    }
    return status;
}
