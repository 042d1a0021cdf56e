#pragma once
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace zumora {

// How a level file is read. Content authors and the content service write these files by
// hand and by tool, so every reader of a level file goes through the same forgiving rules:
// an absent element is the empty text, the empty text is 0 as a number, text that is not a
// number is NaN, and an element that has children, read as text, gives its own markup.
// Elements are always looked up under their own parent: several names ("type", "random",
// "difficulty", "mechanic", "ordering", "bubbles") mean different things at different depths.
class LevelXml {
public:
    // The text of an element: "" when absent, written empty or marked nil="true"; the
    // element's own markup when it has child elements; otherwise its character data.
    static std::string text(pugi::xml_node element);
    // The text of the child of that name under parent (the rules of text()).
    static std::string childText(pugi::xml_node parent, const char* name);
    // The text of a path of children under parent, one name per step ("number", "random").
    static std::string pathText(pugi::xml_node parent, std::initializer_list<const char*> path);

    // A whole text as a number: blanks around it ignored, "" gives 0, anything that is not
    // a plain decimal number ("abc", "1,2", "inf", "0x10") gives NaN.
    static double toNumber(std::string_view text);
    // A number cut to a whole number toward zero; NaN and infinities give 0.
    static long long toWhole(double value);

    // Splits at every separator with no trimming; empty entries stay, so "" gives [""] and
    // "2,4," gives ["2", "4", ""].
    static std::vector<std::string> split(std::string_view text, char separator = ',');

    // The bounds of a range entry: two plain numbers joined by one "-" ("1-9", "0.5-2");
    // none for anything else ("-5-3", "5--3", "5-", "1-9,1-9"). Negative bounds cannot be
    // written, since "-" separates them.
    static std::optional<std::pair<double, double>> rangeBounds(std::string_view entry);
    // The range draw of one entry: "lo-hi" gives lo + round(r x (hi - lo)) with halves up,
    // so the ends come half as often as an inner value; an entry without "-" is its own
    // value (no draw taken). An entry with "-" that is not a range is refused: NaN, logged.
    static double drawRange(std::string_view entry);
    // Only the lower bound of an entry (for operands whose upper bound is another operand);
    // NaN (logged) for an entry that is not a range.
    static double rangeLow(std::string_view entry);
    // How many draws so far read no number (refused ranges, values that are not numbers). A
    // question whose build moved it was drawn from text that does not read.
    static std::size_t unreadableDraws();
    // Counts a value of the level file that reads no number, with a trace line saying what.
    static void noteUnreadable(std::string_view what);
    // lo + round(r x (hi - lo)) for bounds already known.
    static double drawBetween(double lo, double hi);
    // A uniform whole index in [0, count): floor(r x count); 0 when count is 0.
    static std::size_t pickIndex(std::size_t count);

    // True for the name of a level file in its grade folder: a display number, whole numbers
    // joined by single points ("1.3", "10.2"). The level reader and the content update both
    // take a level file name only in this form, so no name from a progress file or from the
    // content service can reach another file.
    static bool isLevelFileName(std::string_view name);
};

}  // namespace zumora
