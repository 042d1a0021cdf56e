/*
 * Builds place-value questions in two steps that talk through the QuestionVO. A question step
 * draws a number, splits it into digits and stores texts in number, answer and eval; the matching
 * bubble step reads those texts back, so it must run second. Places count from 0 at the ones,
 * while digits and characters run from the left, and Drawn::at converts between the two. Wrong
 * bubbles come from reordered digits, random numbers of equal length, unused digits or the same
 * digit at other places.
 */
#include "maths/questions/PlaceValueGenerators.h"

#include "engine/core/Trace.h"
#include "maths/questions/NumberFacts.h"
#include "maths/questions/QuestionDraw.h"

#include <algorithm>
#include <cmath>

namespace zumora {

namespace {

using D = QuestionDraw;

// Word tables, looked up through word() so a number outside them gives "" instead of
// reading past the table.
constexpr const char* kUnits[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
// Indexed by the units digit of a number from 10 to 19, so 13 looks up entry 3.
constexpr const char* kTeens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                  "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// Entries 0 and 1 are blank because those tens digits have no word of their own; belowHundred()
// handles both before it looks here.
constexpr const char* kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
constexpr const char* kPlaces[] = {"Ones", "Tens", "Hundreds", "Thousands", "Ten Thousands"};

template <std::size_t N>
std::string word(const char* const (&table)[N], double index) {
    // The range test comes first and is negated so that NaN fails it too; only then may the index
    // be cast. A blank entry counts as having no word and is logged as well.
    if (!(index >= 0 && index < static_cast<double>(N)) || index != std::floor(index) || !*table[static_cast<std::size_t>(index)]) {
        engine::core::Trace::log("level", "a number outside the word tables has no word");
        return "";
    }
    return table[static_cast<std::size_t>(index)];
}

// The drawn number of a place-value question, its text and its digits.
struct Drawn {
    double n;
    std::string text;
    // Leading digit first, with one entry per character of text. at() depends on this, because it
    // checks its index against the text length.
    std::vector<double> digits;
    int k() const { return static_cast<int>(text.size()); }
    // The digit at place i (0 the ones); NaN outside the number.
    double at(double place) const {
        // In "407" place 0 becomes index 2, the digit 7, and place 2 becomes index 0, the digit 4.
        double index = k() - 1 - place;
        if (!(index >= 0 && index < k())) return std::nan("");
        return digits[static_cast<std::size_t>(index)];
    }
};

Drawn draw(pugi::xml_node item) {
    Drawn d;
    d.n = D::drawSingle(item);
    d.text = D::text(d.n);
    d.digits = NumberFacts::getDigits(d.text);
    return d;
}

// Rebuilds the digits in a bubble step from the number text its question step stored.
Drawn drawnOf(const std::string& text) { return {LevelXml::toNumber(text), text, NumberFacts::getDigits(text)}; }

double tenTo(double place) { return std::pow(10.0, place); }

// The expanded terms d x 10^l from the leading place down; `blank` (if any) is written "_ ".
std::string expandedTerms(const Drawn& d, int blank) {
    std::string out;
    for (int place = d.k() - 1; place >= 0; --place) {
        if (!out.empty()) out += " + ";
        // A zero digit keeps its term: 407 is written "400 + 0 + 7". A blank of -1 matches no
        // place, so every term is shown.
        out += place == blank ? "_ " : D::text(d.at(place) * tenTo(place));
    }
    return out;
}

// A random number with as many digits as the source, drawn again while taken; with
// raiseLate, from the fifth redraw on each redrawn value is raised by 1.
bool addSameLength(QuestionVO& q, std::size_t length, bool raiseLate) {
    // Three digits give the bounds 100 and 999; one digit gives 1 and 9.
    const double lo = tenTo(static_cast<double>(length) - 1), hi = tenTo(static_cast<double>(length)) - 1;
    return D::addFree(q, [&](int attempt) {
        double v = lo + std::floor(D::r() * (hi - lo));
        return D::text(raiseLate && attempt >= 5 ? v + 1 : v);
    });
}

// Bubble 1 is the source; the others its other digit orderings, then same-length numbers.
void orderingOptions(QuestionVO& q, const std::string& source, std::size_t count) {
    // permutate() counts what the list already holds against its limit, so leftovers would crowd
    // out new orderings.
    q.permutArray.clear();
    if (source.size() <= PlaceValueGenerators::MAX_ORDERING_LENGTH) PlaceValueGenerators::permutate(q, source, 0, count);
    else D::invalidItem(q, "a number too long to reorder");
    // The source is itself the first ordering listed. Without this it would be offered twice. For
    // "407" and a count of 4 the list is 407, 470, 047, 074, which leaves exactly the three
    // needed.
    q.permutArray.erase(std::remove(q.permutArray.begin(), q.permutArray.end(), source), q.permutArray.end());
    q.addBubble(source);
    // Repeated digits can run out of orderings: "55" has no other, so its remaining bubbles are
    // random two-digit numbers.
    while (q.bubbles.size() < count) {
        if (!q.permutArray.empty()) {
            q.addBubble(q.permutArray.front());
            q.permutArray.erase(q.permutArray.begin());
        } else if (!addSameLength(q, source.size(), true)) {
            return;
        }
    }
}

const char* const kDigitTexts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

std::string PlaceValueGenerators::placeName(double place) { return word(kPlaces, place); }

// Both indexes must lie inside the text. The first character is saved before it is overwritten;
// equal indexes leave the text as it was.
std::string PlaceValueGenerators::swap(std::string text, std::size_t i, std::size_t j) {
    const char first = text[i];
    text = setCharAt(text, text[j], i);
    return setCharAt(text, first, j);
}

// The index must be below the text's length: one past the end, the second substr would throw.
std::string PlaceValueGenerators::setCharAt(const std::string& text, char c, std::size_t index) {
    return text.substr(0, index) + c + text.substr(index + 1);
}

void PlaceValueGenerators::permutate(QuestionVO& q, std::string text, std::size_t index, std::size_t limit) {
    if (q.permutArray.size() >= limit) return;
    if (index >= text.size()) {
        if (std::find(q.permutArray.begin(), q.permutArray.end(), text) == q.permutArray.end()) q.permutArray.push_back(text);
        return;
    }
    // Belongs to this call, and so to this one place; deeper places keep their own. In "112" the
    // second 1 is skipped at place 0, and the 2 is tried next.
    std::string tried;
    for (std::size_t i = index; i < text.size() && q.permutArray.size() < limit; ++i) {
        // A character already tried in this place leads only to orderings listed before.
        if (tried.find(text[i]) != std::string::npos) continue;
        tried += text[i];
        text = swap(text, index, i);
        permutate(q, text, index + 1, limit);
        // Undoes the exchange so that the next candidate is swapped into the same starting text.
        text = swap(text, index, i);
    }
}

void PlaceValueGenerators::QuestionModel(pugi::xml_node item, QuestionVO& q) { q.number = q.answer = draw(item).text; }

// The answer holds the place and eval the digit found there: 407 with place 2 gives answer "2" and
// eval "4".
void PlaceValueGenerators::QuestionChart(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    const int place = D::pick(d.k());
    q.number = d.text;
    q.answer = D::text(place);
    q.eval = D::text(d.at(place));
}

void PlaceValueGenerators::QuestionPlaceValue(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    // The pick counts from the left and is turned into a place from the right: pick 0 in a
    // three-digit number is place 2.
    const int place = d.k() - D::pick(d.k()) - 1;
    q.number = d.text;
    q.answer = D::text(place);
    q.qtext = "Select the digit at " + placeName(place) + " place";
}

void PlaceValueGenerators::QuestionUnderlined(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    int place = D::pick(d.k());
    q.number = d.text;
    if (q.type == "PlaceValue") {
        q.eval = placeName(place);
    } else if (q.type == "Equivalent") {
        // The underlined digit is never a 0: walk up (round to the ones) to the next digit.
        for (int moves = 0; !(d.at(place) != 0); ++moves) {
            // After as many moves as there are digits, every place has been seen, so the walk
            // stops instead of circling forever. Normally it ends sooner: 405 with place 1 moves
            // to place 2 and asks for 400.
            if (moves >= d.k()) {
                D::invalidItem(q, "a number without a digit other than 0 to underline");
                break;
            }
            place = place + 1 >= d.k() ? 0 : place + 1;
        }
        q.eval = d.at(place) != 0 ? D::text(d.at(place) * tenTo(place)) : "0";
    }
    // Stored after the walk, because the place may have moved and OptionsUnderline reads the digit
    // from it.
    q.answer = D::text(place);
}

void PlaceValueGenerators::QuestionPlaceValueExpandedMode(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    q.number = q.eval = d.text;
    const auto digit = [&](int place) { return d.at(place); };
    // A zero unit is silent, as in "Forty"; asking word() for it would log a missing word.
    const auto unitPart = [&](double u) { return u == 0 ? std::string() : word(kUnits, u); };
    // The part after the hundreds: a unit, a teen, or a tens word and a unit.
    const auto belowHundred = [&]() {
        const double t = digit(1), u = digit(0);
        if (t == 0) return unitPart(u);
        // With a tens digit of 1 both digits make a single word, so the unit is not added again.
        if (t == 1) return word(kTeens, u);
        return word(kTens, t) + " " + unitPart(u);
    };
    switch (d.k()) {
    case 1:
        q.qtext = "FIND " + word(kUnits, digit(0));
        break;
    case 2:
        q.qtext = "FIND  " + belowHundred();
        break;
    case 3:
        q.qtext = "FIND " + word(kUnits, digit(2)) + " Hundred " + belowHundred();
        break;
    case 4: {
        // A zero hundreds digit drops the word "Hundred" too, so 4052 does not name any hundreds.
        const std::string hundreds = digit(2) == 0 ? std::string() : word(kUnits, digit(2)) + " Hundred";
        q.qtext = "FIND " + word(kUnits, digit(3)) + " Thousand " + hundreds + " " + belowHundred();
        break;
    }
    default:
        break;  // five digits or more: the item's own text stays
    }
}

void PlaceValueGenerators::QuestionPlaceValueStandard(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    q.number = expandedTerms(d, -1) + " = _";
    q.eval = d.text;
}

void PlaceValueGenerators::QuestionPlaceValueExpanded(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    // The blank may fall on a zero digit, in which case the expected value is "0". For 407 with
    // the blank at place 2 it is "400".
    const int blank = D::pick(d.k());
    q.number = expandedTerms(d, blank) + " = " + d.text;
    q.eval = D::text(d.at(blank) * tenTo(blank));
}

void PlaceValueGenerators::QuestionPlaceValueMissingNumber(pugi::xml_node item, QuestionVO& q) {
    const Drawn d = draw(item);
    q.answer = d.text;
    // One choice more than there are digits: the extra one, equal to k(), blanks the total after
    // the equals sign instead of a digit.
    const int blank = D::pick(d.k() + 1);
    std::string out;
    for (int place = d.k() - 1; place >= 0; --place) {
        if (!out.empty()) out += " + ";
        // For 407 with the tens blank this builds "4 Hundreds + _ Tens + 7 Ones", then " = 407" is
        // added and eval is "0".
        out += (place == blank ? std::string("_") : D::text(d.at(place))) + " " + placeName(place);
    }
    if (blank == d.k()) {
        q.eval = d.text;
        out += " = _";
    } else {
        q.eval = D::text(d.at(blank));
        out += " = " + d.text;
    }
    q.number = out;
}

void PlaceValueGenerators::OptionsModel(pugi::xml_node, QuestionVO& q) { orderingOptions(q, q.answer, 4); }

void PlaceValueGenerators::OptionsPVExpandedMode(pugi::xml_node, QuestionVO& q) { orderingOptions(q, q.number, 5); }

// Reorders eval, since number holds the whole expanded sentence here.
void PlaceValueGenerators::OptionsPlaceValueStandard(pugi::xml_node, QuestionVO& q) { orderingOptions(q, q.eval, 4); }

void PlaceValueGenerators::OptionsChart(pugi::xml_node, QuestionVO& q) {
    std::vector<std::string> left(std::begin(kDigitTexts), std::end(kDigitTexts));
    std::vector<std::string> shuffled;
    while (!left.empty()) {
        // Each draw removes its digit from the remaining ones, which gives a random order without
        // repeats.
        std::size_t at = LevelXml::pickIndex(left.size());
        shuffled.push_back(left[at]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (std::size_t i = 0; i < 4 && !shuffled.empty(); ++i) {
        const std::string c = i < q.number.size() ? q.number.substr(i, 1) : "";
        auto found = std::find(shuffled.begin(), shuffled.end(), c);
        // A repeated digit, or a number shorter than four digits, takes the next shuffled digit
        // instead. For 447 the bubbles are 4, a random digit, 7 if still unused, and another
        // random digit, so all four differ.
        if (found == shuffled.end()) found = shuffled.begin();
        q.addBubble(*found);
        shuffled.erase(found);
    }
}

void PlaceValueGenerators::OptionsPlaceValue(pugi::xml_node, QuestionVO& q) {
    const Drawn d = drawnOf(q.number);
    const double right = d.at(LevelXml::toNumber(q.answer));
    // NaN means the stored place has no digit in the number, so there is no right bubble to offer.
    if (std::isnan(right)) {
        D::invalidItem(q, "the asked place lies outside the number");
        return;
    }
    std::vector<std::string> unused(std::begin(kDigitTexts), std::end(kDigitTexts));
    auto use = [&](const std::string& digit) {
        auto found = std::find(unused.begin(), unused.end(), digit);
        if (found == unused.end()) return;
        q.addBubble(digit);
        // Must follow addBubble: the last loop passes a reference to an element of this very
        // vector, and erasing changes what it refers to.
        unused.erase(found);
    };
    // The right digit goes first so that the limit of four cannot squeeze it out: for 52637 and
    // the ones place the bubbles are 7, 5, 2, 6.
    use(D::text(right));
    for (double digit : d.digits)
        if (q.bubbles.size() < 4) use(D::text(digit));
    while (q.bubbles.size() < 4 && !unused.empty()) use(unused[LevelXml::pickIndex(unused.size())]);
}

void PlaceValueGenerators::OptionsUnderline(pugi::xml_node, QuestionVO& q) {
    const Drawn d = drawnOf(q.number);
    // A candidate, or the next one up when it is taken; skipped when both are.
    auto addOrNext = [&](const std::string& own, const std::string& next) {
        if (!q.hasBubble(own)) q.addBubble(own);
        else if (!next.empty() && !q.hasBubble(next)) q.addBubble(next);
    };
    if (q.type == "PlaceValue") {
        // Up to four digits, the names of the number's own places suffice and already include the
        // right one, so 407 gets three bubbles.
        if (d.k() <= 4) {
            for (int place = 0; place < d.k(); ++place) q.addBubble(placeName(place));
            return;
        }
        q.addBubble(q.eval);
        // With "Hundreds" as the right name, the steps add Tens, then Thousands because Hundreds
        // is taken, then Ten Thousands because Thousands is taken.
        for (int place = 1; place <= 3; ++place) addOrNext(placeName(place), placeName(place + 1));
    } else if (q.type == "Equivalent") {
        const double digit = d.at(LevelXml::toNumber(q.answer));
        q.addBubble(q.eval);
        // The wrong values are the same digit at other places. For the 5 in 352 eval is 50, and
        // the steps add 500, 5000 and 50000, each time moving up because the first candidate is
        // taken.
        for (int j = 1; j <= 3; ++j) addOrNext(D::text(digit * tenTo(j)), D::text(digit * tenTo(j + 1)));
    }
}

void PlaceValueGenerators::OptionsPlaceValueExpanded(pugi::xml_node, QuestionVO& q) {
    // The length of the expected value sets the scale: "400" gives 100, so the wrong bubbles are
    // multiples of 100, while "0" gives 1 and single digits.
    const double scale = tenTo(static_cast<double>(q.eval.size()) - 1);
    q.addBubble(q.eval);
    for (int i = 0; i < 3; ++i)
        if (!D::addFree(q, [&](int) { return D::text(D::pick(10) * scale); })) return;
}

void PlaceValueGenerators::OptionsPlaceValueMissingNumber(pugi::xml_node, QuestionVO& q) {
    q.addBubble(q.eval);
    for (int i = 0; i < 3; ++i) {
        // A one-character value gets single digits as company; a longer one is the blanked total
        // and gets numbers of its own length.
        bool added = q.eval.size() == 1 ? D::addFree(q, [](int) { return D::text(D::pick(10)); })
                                        : addSameLength(q, q.eval.size(), false);
        if (!added) return;
    }
}

}  // namespace zumora
