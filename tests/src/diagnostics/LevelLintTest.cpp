/*
 * Runs the level checker over content with known outcomes and pins the findings it returns. Folder
 * tests pass a fixture directory to checkFolder, which fills a Report with findings and totals;
 * the narrower tests parse a small XML item, turn it into a question with QuestionBuilder and
 * compare the list of messages from checkQuestion. Expected messages are mostly matched as full
 * text, so rewording one in the checker means changing it here too. A boolean argument, on when
 * left out, switches the teaching checks, and several tests run the same content both ways.
 */
#include "diagnostics/LevelLint.h"

#include "maths/questions/QuestionBuilder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Files.h"

#include <filesystem>
#include <set>

using zumora::LevelLint;

namespace {

// ZUMORA_SOURCE_DIR comes from the build, so the fixtures are found whatever directory the tests
// run in. The folder tests use its subfolders good, faulty and teaching.
const std::filesystem::path kLevels = std::filesystem::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/levels";

// Joins all findings, one formatted line each, for the text printed when an expectation fails. It
// needs the checker itself because format also prints how many builds that checker makes.
std::string describe(const LevelLint& lint, const LevelLint::Report& report) {
    std::string out;
    for (const auto& f : report.findings) out += lint.format(f) + "\n";
    return out;
}

}  // namespace

// The fixture levels cover every mode, number type, display kind, order rule and mechanic
// the content uses; built with 200 seeds each, no question may trouble a child.
TEST(LevelLint, FixtureContentIsClean) {
    LevelLint lint(200, false);  // the fixtures show every mode, not a curriculum a teacher reviewed
    LevelLint::Report report;
    lint.checkFolder(kLevels / "good", report);
    EXPECT_EQ(report.levels, 9);  // progress.xml is not a level
    // The exact totals matter as much as the empty findings: a folder in which nothing was read
    // would also yield no findings.
    EXPECT_EQ(report.questions, 89);
    EXPECT_TRUE(report.findings.empty()) << describe(lint, report);
    EXPECT_EQ(LevelLint::summary(report), "9 levels, 89 questions, 0 findings");
}

// Checks that each listed fault is present, not that the list is complete, so further findings in
// the faulty folder do not fail this test. A fixture item may carry several faults, as 904 does
// with its two bad bubble texts.
TEST(LevelLint, FindsEveryKindOfContentFault) {
    LevelLint lint(20);
    LevelLint::Report report;
    lint.checkFolder(kLevels / "faulty", report);
    // Reduces each finding to item and message, dropping file, question number, builds and seed,
    // so the table need not follow where a question falls in a play. An empty item id stands for a
    // fault of the level as a whole.
    std::set<std::pair<std::string, std::string>> found;  // item id, what
    for (const auto& f : report.findings) found.insert({f.itemId, f.what});
    const std::pair<std::string, std::string> expected[] = {
        {"", "totalTrials is not a whole number of at least 1"},
        {"", "mechanicBin counts add up to 4, not totalTrials"},
        {"901", "no right bubble"},
        {"902", "duplicate bubble \"3/4\""},
        {"903", "5 bubbles for 4 slots"},
        {"904", "bubble text \"NaN\""},
        {"904", "bubble text \"Infinity\""},
        {"905", "bubbles do not pair up"},
        {"906", "no bubbles"},
        {"907", "no right bubble"},
        {"908", "8 bubbles do not fit the sorting layout"},
        {"909", "bubbles do not pair up"},
        {"911", "question not served"},
        {"912", "question not served"},
        {"914", "negative bubble \"-3\""},
        {"913", "question not served"},
        {"915", "question not served"},
    };
    for (const auto& e : expected) EXPECT_TRUE(found.count(e)) << e.first << ": " << e.second << "\n" << describe(lint, report);
    // The generator that gave up is reported with what it logged.
    bool capped = false;
    // Only the prefix is compared, so the wording of the logged text may change without breaking
    // this check. Item 907 must therefore yield two findings: this one and the missing right
    // bubble in the table above.
    for (const auto& f : report.findings) capped |= f.itemId == "907" && f.what.rfind("logged: ", 0) == 0;
    EXPECT_TRUE(capped) << describe(lint, report);
    // A broken file is a finding, not a crash, and still counts as a level.
    bool broken = false;
    // Matched by file name alone, which leaves the parser's error text free to vary.
    for (const auto& f : report.findings) broken |= f.file.find("9.3.xml") != std::string::npos;
    EXPECT_TRUE(broken);
    EXPECT_EQ(report.levels, 4);
    // A regrouping range that cannot regroup leaves the author's range in every draw.
    bool outside = false;
    // Searches inside the message, so whatever text precedes this part is not pinned. The range is
    // printed as lowest to highest, hence "5 to 5" for a range holding the single value 5.
    for (const auto& f : report.findings)
        outside |= f.itemId == "913" && f.what.find("lies outside the item's ranges (5 to 5)") != std::string::npos;
    EXPECT_TRUE(outside) << describe(lint, report);
    // A problem counts once per build, however many bubbles or fields show it.
    for (const auto& f : report.findings) EXPECT_LE(f.builds, 20) << lint.format(f);
}

// One Prime item over 0-9999999 took 0.3 s to build and the checker said nothing.
TEST(LevelLint, LevelThatAsksTooMuchWorkIsReported) {
    // The process id in the name keeps test processes running at the same time from writing into
    // each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zumora-lint-slow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string xml = "<level><LID>95</LID><global-data><data><totalTrials>5</totalTrials></data></global-data><items>";
    // 400 items over 10,000 numbers each come to four million candidates, so the load is spread
    // over the level instead of sitting in one huge range.
    for (int i = 0; i < 400; ++i)
        xml += "<item><IID>" + std::to_string(i) +
               "</IID><data><question><text>Primes</text><mode>Prime</mode><mechanicType>Mcq</mechanicType>"
               "<number><random>0-9999</random></number></question></data></item>";
    xml += "</items></level>";
    ASSERT_TRUE(engine::core::writeFileAtomic(dir / "1.1.xml", xml));
    // One seed is enough, since the refusal concerns the amount of work and not what a particular
    // draw gives.
    LevelLint lint(1);
    LevelLint::Report report;
    lint.checkFolder(dir, report);
    std::filesystem::remove_all(dir);
    bool refused = false;
    // Question 0 marks a finding about the level rather than one of its questions.
    for (const auto& f : report.findings) refused |= f.question == 0 && f.what.find("more work than a level may do") != std::string::npos;
    EXPECT_TRUE(refused) << describe(lint, report);
}

// What a teacher would mend, each on its own item of a grade-1 level: found with the
// teaching checks, and none of it without them.
TEST(LevelLint, FindsWhatATeacherWouldMend) {
    LevelLint lint(20);
    LevelLint::Report report;
    lint.checkFolder(kLevels / "teaching", report);
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& f : report.findings) found.insert({f.itemId, f.what});
    // These 14 entries and the prompt of item 9, checked apart below, make up the 15 findings
    // demanded at the end. Unlike the test of the faulty folder, this one is exact: a new finding
    // on any item, sound or not, fails the count.
    const std::pair<std::string, std::string> expected[] = {
        {"1", "every bubble is right"},
        {"2", "only 2 bubbles to choose from"},
        {"3", "4 bubbles of the value 2: the pairs can be matched more than one way"},
        {"4", "bubble \"20\" belongs on the printed mark 20"},
        {"5", "two sorting bubbles of one value"},
        {"7", "repeats an earlier question of the same play"},
        {"8", "a number beyond the grade's 120"},
        {"10", "2 right bubbles where the question has one answer"},
        {"11", "the third number lies outside its declared range 1-2"},
        {"13", "the compared operands do not match their kinds \"Number\": 1 kind for 2 operands"},
        {"14", "the compared operands do not match their kinds \"Fraction\": the left operand is no fraction; name one kind per operand"},
        {"15", "the compared operands do not match their kinds \"Number,Number\": the left operand is a fraction"},
        {"16", "the strip above the question is empty: the item has no text"},
        {"17", "the strip above the question is empty: the item has no text"},
    };
    for (const auto& e : expected) EXPECT_TRUE(found.count(e)) << e.first << ": " << e.second << "\n" << describe(lint, report);
    bool otherPrompt = false;
    for (const auto& f : report.findings)
        otherPrompt |= f.itemId == "9" && f.what == "asks \"POP ODD NUMBERS\", not what its item says (\"Pop Even Numbers\")";
    EXPECT_TRUE(otherPrompt) << describe(lint, report);
    // Items 6 and 12 are sound; item 18's strip shows the panel's own text.
    EXPECT_EQ(report.findings.size(), 15u) << describe(lint, report);

    // The same folder with the teaching checks off must be silent, which proves that no fixture
    // here also has a fault of the basic kind.
    LevelLint answerable(20, false);
    LevelLint::Report quiet;
    answerable.checkFolder(kLevels / "teaching", quiet);
    EXPECT_TRUE(quiet.findings.empty()) << describe(answerable, quiet);
}

// The initialiser gives file, item, question, message, number of builds and first seed. The second
// 20 in "20 of 20" is the seed count of the checker, not part of the finding. With no item and
// question 0 the line says "level" and leaves out builds and seed.
TEST(LevelLint, FindingLineNamesFileItemQuestionAndSeed) {
    LevelLint lint(20);
    LevelLint::Finding f{"a/1.1.xml", "905", 5, "bubbles do not pair up", 20, 1};
    EXPECT_EQ(lint.format(f), "a/1.1.xml: item 905, question 5: bubbles do not pair up (in 20 of 20 builds, first seed 1)");
    EXPECT_EQ(lint.format({"a/1.1.xml", "", 0, "no items", 1, 0}), "a/1.1.xml: level: no items");
}

// Puts one question through both layouts, so the slot limit is all that differs: six bubbles pass
// in the ordinary layout and are one too many for the five moving slots.
TEST(LevelLint, MovingLevelsHaveFiveSlots) {
    pugi::xml_document doc;
    doc.load_string("<item><IID>1</IID><data><question><text>Equals</text><mode>Equivalent</mode><mechanicType>Mcq</mechanicType><answer>1</answer>"
                    "<bubbles><bubble><value>1</value></bubble><bubble><value>2</value></bubble><bubble><value>3</value></bubble>"
                    "<bubble><value>4</value></bubble><bubble><value>5</value></bubble><bubble><value>6</value></bubble>"
                    "</bubbles></question></data></item>");
    zumora::QuestionVO q = zumora::QuestionBuilder::build(doc.child("item"));
    EXPECT_TRUE(LevelLint::checkQuestion(q, "").empty());
    EXPECT_EQ(LevelLint::checkQuestion(q, "moving"), std::vector<std::string>{"6 bubbles for 5 slots"});
}

// The ends must be two numbers that differ: "0" gives just one, "5,5" gives two equal ones and
// "a,10" has one that is no number.
TEST(LevelLint, NumberLineNeedsTwoDifferentEnds) {
    for (const char* ends : {"", "0", "5,5", "a,10"}) {
        pugi::xml_document doc;
        std::string xml = std::string("<item><data><question><mode>Equivalent</mode><mechanicType>LinePop</mechanicType><endpts>") +
                          ends + "</endpts><bubbles><bubble><value>3</value></bubble></bubbles></question></data></item>";
        doc.load_string(xml.c_str());
        zumora::QuestionVO q = zumora::QuestionBuilder::build(doc.child("item"));
        // Compares the whole list, so the bubble 3, which has no place on a line from 5 to 5, must
        // not add a second message.
        EXPECT_EQ(LevelLint::checkQuestion(q, ""), std::vector<std::string>{"number line without two different end values"}) << ends;
    }
}

// A comparison draws each operand by its own kind, or two fractions by the single kind
// "Fraction"; an operand left without a fitting kind is not drawn in its card.
TEST(LevelLint, ComparisonKindsMustFitTheirOperands) {
    const std::string fault = "the compared operands do not match their kinds ";
    // Each case varies only the kinds and the operands. A lone "Fraction" covers both operands,
    // while a lone "Number" counts as one kind for two. Percentages and decimals pass as numbers,
    // but "Chart" wants a whole number, so 34 fits and 2.5 does not.
    const struct {
        const char* type;
        const char* number;
        std::string expected;  // "" when sound
    } cases[] = {
        {"Number,Number", "45%,0.5", ""},
        {"Fraction", "?1;1;3?,3/2", ""},
        {"Fraction,Number", "3/10,0.4", ""},
        {"Chart,Model", "34,43", ""},
        {"Number", "45%,0.5", fault + "\"Number\": 1 kind for 2 operands"},
        {"", "7,9", fault + "\"\": 0 kinds for 2 operands"},
        {"Fraction", "3/4,0.7", fault + "\"Fraction\": the right operand is no fraction; name one kind per operand"},
        {"Number,Fraction", "1/2,3/4", fault + "\"Number,Fraction\": the left operand is a fraction"},
        {"Chart,Number", "2.5,3", fault + "\"Chart,Number\": the left operand is no whole number"},
        {"Image,Number", "4,3", fault + "\"Image,Number\": no comparison draws the kind \"Image\""},
    };
    for (const auto& c : cases) {
        pugi::xml_document doc;
        // The comparison signs are written as entities because a bare less-than sign would start a
        // tag and spoil the XML.
        const std::string xml = std::string("<item><data><question><text>Pop the right sign</text><mode>Compare</mode>"
                                            "<mechanicType>Mcq</mechanicType><type>") +
                                c.type + "</type><number>" + c.number +
                                "</number><eval>&lt;</eval><bubbles><bubble><value>&gt;</value></bubble><bubble><value>=</value>"
                                "</bubble><bubble><value>&lt;</value></bubble></bubbles></question></data></item>";
        doc.load_string(xml.c_str());
        const zumora::QuestionVO q = zumora::QuestionBuilder::build(doc.child("item"));
        // A sound case needs an empty list; a list holding one empty string would not equal it.
        const std::vector<std::string> expected = c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(LevelLint::checkQuestion(q, ""), expected) << c.type << " / " << c.number;
        // With the teaching checks off, all ten cases must pass, the six with unfitting kinds
        // included.
        EXPECT_TRUE(LevelLint::checkQuestion(q, "", false).empty()) << c.type << " / " << c.number;
    }
}
