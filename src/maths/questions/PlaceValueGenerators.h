#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace zumora {

class QuestionVO;

// Place-value questions: counting blocks and pictures, the place-value chart, the digit at a
// place, the underlined digit, a number given in words and the three expanded-form blanks,
// with the digit orderings their bubbles are made of. Each takes the item (or its question
// element) and the question being built.
class PlaceValueGenerators {
public:
    // The longest number text whose orderings are listed: beyond it nothing is listed.
    static inline constexpr std::size_t MAX_ORDERING_LENGTH = 16;

    static void QuestionModel(pugi::xml_node item, QuestionVO& q);
    static void QuestionChart(pugi::xml_node item, QuestionVO& q);
    static void QuestionPlaceValue(pugi::xml_node item, QuestionVO& q);
    static void QuestionUnderlined(pugi::xml_node item, QuestionVO& q);
    static void QuestionPlaceValueExpandedMode(pugi::xml_node item, QuestionVO& q);
    static void QuestionPlaceValueStandard(pugi::xml_node item, QuestionVO& q);
    static void QuestionPlaceValueExpanded(pugi::xml_node item, QuestionVO& q);
    static void QuestionPlaceValueMissingNumber(pugi::xml_node item, QuestionVO& q);
    static void OptionsModel(pugi::xml_node item, QuestionVO& q);
    static void OptionsChart(pugi::xml_node item, QuestionVO& q);
    static void OptionsPlaceValue(pugi::xml_node item, QuestionVO& q);
    static void OptionsUnderline(pugi::xml_node item, QuestionVO& q);
    static void OptionsPVExpandedMode(pugi::xml_node item, QuestionVO& q);
    static void OptionsPlaceValueStandard(pugi::xml_node item, QuestionVO& q);
    static void OptionsPlaceValueExpanded(pugi::xml_node item, QuestionVO& q);
    static void OptionsPlaceValueMissingNumber(pugi::xml_node item, QuestionVO& q);

    // Appends to q.permutArray the distinct orderings of text that keep its first index
    // characters, in backtracking order, until the list holds limit entries. Orderings that
    // repeat an earlier one are never explored, so a long number costs what it shows.
    static void permutate(QuestionVO& q, std::string text, std::size_t index, std::size_t limit);
    // The text with the characters at i and j exchanged.
    static std::string swap(std::string text, std::size_t i, std::size_t j);
    // The text up to index, then c, then the text after index.
    static std::string setCharAt(const std::string& text, char c, std::size_t index);
    // "Ones", "Tens", "Hundreds", "Thousands", "Ten Thousands" for places 0 to 4; "" beyond.
    static std::string placeName(double place);
};

}  // namespace zumora
