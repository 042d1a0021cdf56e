// A level's name is what the child and the parent read on the level list: the questions
// must be the kind it promises. A "Missing ..." level asks for a part of a sentence, never
// its result; a level about even (or odd) numbers never asks the other kind.
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "maths/questions/QuestionBuilder.h"

#include "content/AuthoredGrades.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kDraws = 60;

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// What is wrong with one question of a level of this name; "" when it keeps the promise.
std::string brokenPromise(const std::string& levelName, const zumora::QuestionVO& q) {
    const bool sentence = q.qmode == "FillTheBlank" && (q.type == "AdditionSentence" || q.type == "SubtractionSentence");
    if (has(levelName, "Missing") && sentence && q.number.size() >= 3 && q.number.compare(q.number.size() - 3, 3, "= _") == 0)
        return "blanks the result: " + q.number;
    const bool even = has(levelName, "Even"), odd = has(levelName, "Odd");
    if (even != odd && has(q.qtext, even ? "ODD" : "EVEN")) return "asks " + q.qtext;
    return "";
}

class PackagedLevelNames : public ::testing::TestWithParam<int> {};

TEST_P(PackagedLevelNames, EveryQuestionIsTheKindItsLevelNames) {
    const fs::path folder = fs::path(ZUMORA_RUNTIME_DIR) / "FW" / "xml" / ("Grade - " + std::to_string(GetParam()));
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    engine::core::TraceCapture quiet;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        pugi::xml_document doc;
        if (entry.path().extension() != ".xml" || !doc.load_file(entry.path().c_str()) || !doc.child("level")) continue;
        ++levels;
        const std::string name = doc.child("level").child("global-data").child("data").child_value("levelName");
        for (int seed = 1; seed <= kDraws; ++seed) {
            engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(static_cast<std::uint64_t>(seed)));
            for (pugi::xml_node item : doc.child("level").child("items").children("item")) {
                const zumora::QuestionVO q = zumora::QuestionBuilder::build(item);
                const std::string broken = brokenPromise(name, q);
                EXPECT_EQ(broken, "") << entry.path().filename().string() << " \"" << name << "\", item " << q.itemID
                                      << ", seed " << seed;
                if (!broken.empty()) return;
            }
        }
    }
    EXPECT_GT(levels, 0);
}

INSTANTIATE_TEST_SUITE_P(Grades, PackagedLevelNames, ::testing::ValuesIn(authoredGrades()),
                         [](const auto& info) { return "Grade" + std::to_string(info.param); });

// The rule itself, on sentences and prompts built by hand.
TEST(LevelNames, ARuleForMissingPartsAndForOddOrEven) {
    zumora::QuestionVO q;
    q.qmode = "FillTheBlank";
    q.type = "SubtractionSentence";
    q.number = "12 - 12 = _";
    EXPECT_EQ(brokenPromise("Missing Part", q), "blanks the result: 12 - 12 = _");
    EXPECT_EQ(brokenPromise("Subtraction Sentences", q), "");
    q.number = "12 - _ = 5";
    EXPECT_EQ(brokenPromise("Missing Part", q), "");

    zumora::QuestionVO grid;
    grid.qmode = "OddEven";
    grid.qtext = "POP ODD NUMBERS";
    EXPECT_EQ(brokenPromise("Pop Even Numbers", grid), "asks POP ODD NUMBERS");
    EXPECT_EQ(brokenPromise("Odd and Even to 100", grid), "");
    EXPECT_EQ(brokenPromise("Odd Numbers", grid), "");
}

}  // namespace
