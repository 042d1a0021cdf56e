#include "diagnostics/LevelLint.h"

#include "engine/core/Files.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "maths/EvaluateResult.h"
#include "maths/LevelXml.h"
#include "maths/NumberText.h"
#include "maths/Random.h"
#include "maths/questions/QuestionDraw.h"
#include "model/LevelProxy.h"
#include "maths/questions/QuestionBuilder.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace zumora {

namespace {

// The row layouts of the multiple-choice view; every other mode is scattered.
const std::set<std::string> kRowModes = {"Model",    "Underlined",     "Chart",         "Addition",
                                         "Subtraction", "Multiplication", "Division",  "ThreeOperands",
                                         "FillTheBlank", "IntegerRounding", "Image",   "PlaceValue"};
// The multiple-choice modes that ask for every right bubble; the others have one answer.
const std::set<std::string> kManyRightModes = {"Greater", "Lesser",  "Multiple",        "Factor",
                                               "Prime",   "OddEven", "Common Multiple", "Common Factor"};
// The skip-counting grid shows at most six columns of four.
constexpr std::size_t kGridSlots = 24;
constexpr double kPairTolerance = 1e-6;
// Modes that compare or order numbers may show a negative one; no other mode asks for one.
const std::set<std::string> kSignedModes = {"Compare", "Greater", "Lesser", "ascending", "Equivalent"};

// Processor time of this thread so far, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool sortingCountFits(std::size_t n) {
    return (n >= 1 && n <= 7) || n == 9 || (n >= 12 && n <= kGridSlots && n % 4 == 0);
}

// The slots the question's view has for its bubbles; 0 when any count fits.
std::size_t slotsFor(const QuestionVO& q, const std::string& levelType) {
    const bool moving = levelType == "moving";
    if (q.mechanicType == "Mcq") {
        if (moving) return Random::MOVING_SLOTS;
        if (q.qmode == "Compare") return 3;
        return kRowModes.count(q.qmode) ? Random::ROW_SLOTS : Random::SCATTERED_SLOTS;
    }
    if (q.mechanicType == "SkipCounting") {
        if (moving) return Random::MOVING_SLOTS;
        return q.ordering == "grid" ? kGridSlots : Random::SCATTERED_SLOTS;
    }
    if (q.mechanicType == "LinePop") return Random::SCATTERED_SLOTS;
    return 0;
}

// The value the drag views compare: the evaluation text when there is one.
double dragValue(const BubbleVO& bubble) {
    const std::string& text = bubble.eval && !bubble.eval->empty() ? *bubble.eval : bubble.value();
    return EvaluateResult::eval(text);
}

// How the drag bubbles pair: "" when every value stands on exactly two bubbles, so the
// pairs can be matched one way only; otherwise what is wrong.
std::string pairingFault(const QuestionVO& q) {
    std::vector<std::pair<double, int>> counts;  // value, bubbles showing it
    for (const auto& bubble : q.bubbles) {
        const double v = dragValue(*bubble);
        auto same = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return std::fabs(c.first - v) < kPairTolerance; });
        if (same == counts.end()) counts.emplace_back(v, 1);
        else ++same->second;
    }
    for (const auto& [value, n] : counts)
        if (n % 2 != 0) return "bubbles do not pair up";
    for (const auto& [value, n] : counts)
        if (n > 2) return std::to_string(n) + " bubbles of the value " + NumberText::shortest(value) + ": the pairs can be matched more than one way";
    return "";
}

// Two sorting bubbles of one value leave two right orders.
bool sortingTie(const QuestionVO& q) {
    std::vector<double> values;
    for (const auto& bubble : q.bubbles) values.push_back(EvaluateResult::eval(bubble->value()));
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = i + 1; j < values.size(); ++j)
            if (std::fabs(values[i] - values[j]) < kPairTolerance) return true;
    return false;
}

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool notANumberText(const std::string& text) {
    return text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos;
}

// What a child sees of a question, to tell a repeat: the prompt and its numbers and, where
// the bubbles are the question itself (grids, orders, lines, pairs, a prompt without a number
// of its own), the bubbles in any order.
std::string shownAs(const QuestionVO& q) {
    std::string shown = q.qmode + "|" + q.qtext + "|" + q.type + "|" + q.answer + "|" + q.eval + "|" + q.leftEndPoint + "|" +
                        q.rightEndPoint + "|" + q.guides + "|";
    if (q.number.find('<') == std::string::npos) shown += q.number;
    if (q.mechanicType != "Mcq" || (q.number.empty() && q.answer.empty())) {
        std::vector<std::string> values;
        for (const auto& bubble : q.bubbles) values.push_back(bubble->value());
        std::sort(values.begin(), values.end());
        for (const std::string& v : values) shown += "|" + v;
    }
    return shown;
}

// The largest number a grade's child is expected to read, from the grade folder's name
// ("Grade - 3"); 0 when the folder names no grade.
double gradeLimit(const std::filesystem::path& file) {
    static const std::map<std::string, double> limits = {
        {"Grade - 1", 120}, {"Grade - 2", 1000}, {"Grade - 3", 1000}, {"Grade - 4", 1000000}, {"Grade - 5", 10000000}};
    auto it = limits.find(file.parent_path().filename().string());
    return it == limits.end() ? 0 : it->second;
}

// The largest number written in a text ("12 and 18", "?2,1,3?", "3/4+1/8"); markup counts none.
double largestNumberIn(const std::string& text) {
    if (text.find('<') != std::string::npos) return 0;
    double largest = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) ||
                                   (text[j] == '.' && j + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[j + 1])))))
            ++j;
        largest = std::max(largest, LevelXml::toNumber(text.substr(i, j - i)));
        i = j;
    }
    return largest;
}

double largestNumberShown(const QuestionVO& q) {
    double largest = std::max({largestNumberIn(q.number), largestNumberIn(q.answer), largestNumberIn(q.eval)});
    for (const auto& bubble : q.bubbles) {
        largest = std::max(largest, largestNumberIn(bubble->value()));
        if (bubble->eval) largest = std::max(largest, largestNumberIn(*bubble->eval));
    }
    return largest;
}

// A three-number question draws its later numbers against the earlier ones, so its author's
// ranges must cover what it draws: the first of its numbers that lies outside the range
// written for it, described; none when all lie inside (or an entry is a fixed value).
std::optional<std::string> outsideItsRange(pugi::xml_node item, const QuestionVO& q) {
    if (q.qmode != "ThreeOperands") return std::nullopt;
    const std::vector<std::string> entries = LevelXml::split(LevelXml::pathText(item, {"data", "question", "number", "random"}));
    const std::vector<std::string> numbers = LevelXml::split(q.number);
    static const char* const kOrdinals[] = {"first", "second", "third"};
    for (std::size_t i = 0; i < 3 && i < entries.size() && i < numbers.size(); ++i) {
        const auto range = LevelXml::rangeBounds(entries[i]);
        if (!range) continue;
        const double v = EvaluateResult::eval(numbers[i]);
        if (v < std::min(range->first, range->second) || v > std::max(range->first, range->second))
            return std::string("the ") + kOrdinals[i] + " number lies outside its declared range " + entries[i];
    }
    return std::nullopt;
}

// The panel modes that write a text of their own on the strip instead of the item's.
const std::set<std::string> kOwnStripText = {"Chart", "Addition", "Subtraction", "Multiplication", "Division"};

// The strip above the question shows the item's text: on the question panel (multiple choice
// and skip counting) in every mode that does not write its own, and over the sorting bubbles.
bool stripShowsText(const QuestionVO& q) {
    if (q.mechanicType == "Sorting") return true;
    return (q.mechanicType == "Mcq" || q.mechanicType == "SkipCounting") && !kOwnStripText.count(q.qmode);
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A fraction or a mixed number ("3/4", "?1;1;3?"), as the notation box draws it.
bool fractionForm(const std::string& value) { return value.find_first_of("/?") != std::string::npos; }

bool wholeNumber(const std::string& value) {
    const double v = LevelXml::toNumber(value);
    return !value.empty() && std::isfinite(v) && v == std::floor(v);
}

// The comparison panel draws each operand by its own kind (the item's type split at ","), or
// two fractions by the single kind "Fraction"; an operand without a kind of its own, or of a
// kind made for other values, is not drawn in its card. What does not match, or none.
std::optional<std::string> compareKindsFault(const QuestionVO& q) {
    if (q.qmode != "Compare") return std::nullopt;
    const std::vector<std::string> values = LevelXml::split(q.number);
    std::vector<std::string> kinds = LevelXml::split(q.type);
    if (q.type.empty()) kinds.clear();
    const std::string named = "the compared operands do not match their kinds \"" + q.type + "\": ";
    if (kinds.size() == 1 && kinds[0] == "Fraction" && values.size() == 2) {
        for (std::size_t i = 0; i < 2; ++i)
            if (!fractionForm(values[i]))
                return named + (i == 0 ? "the left" : "the right") + " operand is no fraction; name one kind per operand";
        return std::nullopt;
    }
    if (kinds.size() != values.size())
        return named + std::to_string(kinds.size()) + (kinds.size() == 1 ? " kind for " : " kinds for ") +
               std::to_string(values.size()) + " operands";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string side = i == 0 ? "the left operand" : "the right operand";
        const std::string& kind = kinds[i];
        const std::string& value = values[i];
        if (kind == "Number" && fractionForm(value)) return named + side + " is a fraction";
        if (kind == "Fraction" && !fractionForm(value)) return named + side + " is no fraction";
        if ((kind == "Chart" || kind == "Model") && !wholeNumber(value)) return named + side + " is no whole number";
        if (kind != "Number" && kind != "Fraction" && kind != "Chart" && kind != "Model")
            return named + "no comparison draws the kind \"" + kind + "\"";
    }
    return std::nullopt;
}

struct Key {
    std::string itemId;
    int question;
    std::string what;
    bool operator<(const Key& o) const { return std::tie(question, itemId, what) < std::tie(o.question, o.itemId, o.what); }
};

}  // namespace

std::vector<std::string> LevelLint::checkQuestion(const QuestionVO& q, const std::string& levelType, bool teaching) {
    std::vector<std::string> problems;
    const std::size_t count = q.bubbles.size();
    if (count == 0) {
        problems.push_back("no bubbles");
        return problems;
    }
    if (q.mechanicType == "Mcq" || q.mechanicType == "SkipCounting") {
        const auto right = std::count_if(q.bubbles.begin(), q.bubbles.end(),
                                         [&](const auto& b) { return EvaluateResult::checkQuestion(q, b->value()); });
        if (right == 0) problems.push_back("no right bubble");
        if (teaching && right == static_cast<long>(count)) problems.push_back("every bubble is right");
        if (teaching && q.mechanicType == "Mcq" && right > 1 && !kManyRightModes.count(q.qmode))
            problems.push_back(std::to_string(right) + " right bubbles where the question has one answer");
        if (teaching && q.mechanicType == "Mcq" && count < 3) problems.push_back("only " + std::to_string(count) + " bubbles to choose from");
    }
    std::set<std::string> seen;
    for (const auto& bubble : q.bubbles) {
        if (!seen.insert(bubble->value()).second) problems.push_back("duplicate bubble \"" + bubble->value() + "\"");
        if (notANumberText(bubble->value())) problems.push_back("bubble text \"" + bubble->value() + "\"");
    }
    for (const std::string* field : {&q.number, &q.answer, &q.eval, &q.qtext})
        if (notANumberText(*field)) problems.push_back("question text \"" + *field + "\"");
    if (!kSignedModes.count(q.qmode)) {
        for (const auto& bubble : q.bubbles)
            if (EvaluateResult::eval(bubble->value()) < 0) problems.push_back("negative bubble \"" + bubble->value() + "\"");
        if (!q.eval.empty() && EvaluateResult::eval(q.eval) < 0) problems.push_back("negative answer \"" + q.eval + "\"");
    }
    if (std::size_t slots = slotsFor(q, levelType); slots && count > slots)
        problems.push_back(std::to_string(count) + " bubbles for " + std::to_string(slots) + " slots");
    if (q.mechanicType == "Sorting") {
        if (!sortingCountFits(count)) problems.push_back(std::to_string(count) + " bubbles do not fit the sorting layout");
        for (const auto& bubble : q.bubbles)
            if (!std::isfinite(EvaluateResult::eval(bubble->value())))
                problems.push_back("sorting bubble \"" + bubble->value() + "\" is not a number");
        if (teaching && sortingTie(q)) problems.push_back("two sorting bubbles of one value");
    }
    if (q.mechanicType == "LinePop") {
        double left = EvaluateResult::eval(q.leftEndPoint), right = EvaluateResult::eval(q.rightEndPoint);
        if (q.leftEndPoint.empty() || q.rightEndPoint.empty() || !std::isfinite(left) || !std::isfinite(right) || left == right)
            problems.push_back("number line without two different end values");
        if (teaching) {
            std::vector<std::string> printed = q.guideArr;
            printed.push_back(q.leftEndPoint);
            printed.push_back(q.rightEndPoint);
            for (const auto& bubble : q.bubbles) {
                const double v = EvaluateResult::eval(bubble->value());
                auto mark = std::find_if(printed.begin(), printed.end(), [&](const std::string& label) {
                    return !label.empty() && std::fabs(EvaluateResult::eval(label) - v) < kPairTolerance;
                });
                if (mark != printed.end()) problems.push_back("bubble \"" + bubble->value() + "\" belongs on the printed mark " + *mark);
            }
        }
    }
    if (q.mechanicType == "DragPop")
        if (std::string fault = pairingFault(q); !fault.empty() && (teaching || fault == "bubbles do not pair up")) problems.push_back(fault);
    if (teaching && stripShowsText(q) && blank(q.qtext)) problems.push_back("the strip above the question is empty: the item has no text");
    if (teaching)
        if (auto fault = compareKindsFault(q)) problems.push_back(*fault);
    return problems;
}

void LevelLint::checkFolder(const std::filesystem::path& dir, Report& report) const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".xml") files.push_back(it->path());
    if (ec) report.findings.push_back({dir.string(), "", 0, "folder cannot be read: " + ec.message()});
    std::sort(files.begin(), files.end());
    for (const auto& file : files) checkFile(file, report);
}

void LevelLint::checkFile(const std::filesystem::path& file, Report& report) const {
    const std::string name = file.string();
    std::optional<std::string> text = engine::core::readFile(file);
    if (!text) {
        report.findings.push_back({name, "", 0, "cannot be read"});
        return;
    }
    pugi::xml_document probe;
    if (probe.load_buffer(text->data(), text->size()) && !probe.child("level")) return;  // not a level file
    ++report.levels;
    std::string why;
    std::shared_ptr<pugi::xml_document> doc;
    {
        engine::core::TraceCapture trace;
        doc = LevelProxy::readLevelText(*text);
        why = trace.text();
    }
    if (!doc) {
        report.findings.push_back({name, "", 0, "not a readable level: " + why});
        return;
    }
    pugi::xml_node root = doc->child("level");
    pugi::xml_node data = root.child("global-data").child("data");
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node item : root.child("items").children("item")) items.push_back(item);
    report.questions += static_cast<int>(items.size());

    auto levelFinding = [&](std::string what) { report.findings.push_back({name, "", 0, std::move(what), 1, 0}); };
    if (items.empty()) levelFinding("no items");
    const double trials = LevelXml::toNumber(LevelXml::childText(data, "totalTrials"));
    if (!(trials >= 1) || trials != std::floor(trials) || std::isinf(trials))
        levelFinding("totalTrials is not a whole number of at least 1");
    const std::string sequence = LevelXml::childText(data, "sequence");
    if (!(sequence.empty() || sequence == "simple" || sequence == "random" || sequence == "bins" || sequence == "IRT"))
        levelFinding("unknown sequence \"" + sequence + "\"");
    if (sequence == "IRT" && trials >= 1 && static_cast<double>(items.size()) < trials)
        levelFinding("the adaptive order asks each item once, and there are fewer items than totalTrials");
    const std::string mechanicBin = LevelXml::childText(data, "mechanicBin");
    if (!mechanicBin.empty()) {
        double sum = 0;
        std::vector<std::string> counts = LevelXml::split(mechanicBin);
        for (const std::string& c : counts) sum += LevelXml::toNumber(c);
        if (sum != trials) levelFinding("mechanicBin counts add up to " + NumberText::shortest(sum) + ", not totalTrials");
        for (std::size_t i = 0; i < items.size(); ++i) {
            double group = LevelXml::toNumber(LevelXml::pathText(items[i], {"data", "question", "mechanic"}));
            if (!(group >= 1 && group <= static_cast<double>(counts.size())) || group != std::floor(group))
                report.findings.push_back({name, LevelXml::childText(items[i], "IID"), static_cast<int>(i + 1),
                                           "mechanic group outside the mechanicBin groups", 1, 0});
        }
    }

    const std::string levelType = LevelXml::childText(data, "levelType");
    const double limit = gradeLimit(file);
    std::map<Key, Finding> found;
    // A slow level is slow in every build; the quickest build's processor time is what a
    // busy machine or a preempted run does not inflate.
    double quickestMs = INFINITY;
    int quickestSeed = 0, overworkedSeed = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(static_cast<std::uint64_t>(seed)));
        // One build of the level, as the game makes it, timed and charged as a whole.
        std::vector<QuestionVO> built;
        std::vector<std::string> logged;
        {
            QuestionDraw::LevelWork work;
            const double start = threadCpuMs();
            for (pugi::xml_node item : items) {
                engine::core::TraceCapture trace;
                built.push_back(QuestionBuilder::build(item));
                logged.push_back(trace.text());
            }
            const double ms = threadCpuMs() - start;
            if (ms < quickestMs) quickestMs = ms, quickestSeed = seed;
            if (work.exceeded() && overworkedSeed == 0) overworkedSeed = seed;
        }
        std::set<std::string> shownIn;  // this play's questions, to find a repeat
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QuestionVO& question = built[i];
            // Each problem counts once per build, however many bubbles show it.
            std::set<std::string> problems;
            if (question.refused) {
                // What it would have shown does not matter; the logged line says why.
                problems.insert("question not served");
            } else {
                for (std::string& what : checkQuestion(question, levelType, teaching)) problems.insert(std::move(what));
                if (teaching) {
                    if (!shownIn.insert(shownAs(question)).second) problems.insert("repeats an earlier question of the same play");
                    if (auto outside = outsideItsRange(items[i], question)) problems.insert(*outside);
                    if (limit > 0 && largestNumberShown(question) > limit)
                        problems.insert("a number beyond the grade's " + NumberText::shortest(limit));
                    const std::string declared = LevelXml::pathText(items[i], {"data", "question", "text"});
                    if (!declared.empty() && question.qtext.rfind(upperCase(declared), 0) != 0)
                        problems.insert("asks \"" + question.qtext + "\", not what its item says (\"" + declared + "\")");
                }
            }
            for (const std::string& line : LevelXml::split(logged[i], '\n'))
                if (!line.empty()) problems.insert("logged: " + line);
            for (const std::string& what : problems) {
                Key key{question.itemID, static_cast<int>(i + 1), what};
                auto [it, added] = found.try_emplace(key, Finding{name, question.itemID, key.question, what, 0, seed});
                ++it->second.builds;
            }
        }
    }
    if (overworkedSeed > 0)
        report.findings.push_back({name, "", 0, "the level asks more work than a level may do; the game refuses it", 1,
                                   overworkedSeed});
    if (quickestSeed > 0 && quickestMs > SLOW_BUILD_MS)
        report.findings.push_back({name, "", 0,
                                   "slow level: its quickest build took " + std::to_string(static_cast<int>(quickestMs)) +
                                       " ms (at most " + std::to_string(static_cast<int>(SLOW_BUILD_MS)) + " ms)",
                                   1, quickestSeed});
    for (auto& [key, finding] : found) report.findings.push_back(std::move(finding));
}

std::string LevelLint::format(const Finding& f) const {
    std::string line = f.file + ": ";
    line += f.question > 0 ? "item " + f.itemId + ", question " + std::to_string(f.question) : "level";
    line += ": " + f.what;
    if (f.firstSeed > 0)
        line += " (in " + std::to_string(f.builds) + " of " + std::to_string(seeds) + " builds, first seed " +
                std::to_string(f.firstSeed) + ")";
    return line;
}

std::string LevelLint::summary(const Report& report) {
    return std::to_string(report.levels) + " levels, " + std::to_string(report.questions) + " questions, " +
           std::to_string(report.findings.size()) + " findings";
}

}  // namespace zumora
