#pragma once
#include <pugixml.hpp>

namespace zumora {

class QuestionVO;

// Addition and subtraction sentences with one blank, three-operand expressions, and the
// bubbles of arithmetic questions whose operands are cut to steps (number type "Multiple").
// Each takes the item (or its question element) and the question being built.
class SentenceGenerators {
public:
    static void QuestionAdditionSentence(pugi::xml_node item, QuestionVO& q);
    static void QuestionSubtractionSentence(pugi::xml_node item, QuestionVO& q);
    static void OptionsAdditionSentence(pugi::xml_node item, QuestionVO& q);
    static void OptionsSubtractionSentence(pugi::xml_node item, QuestionVO& q);
    static void QuestionThreeOperands(pugi::xml_node item, QuestionVO& q);
    static void OptionsThreeOperands(pugi::xml_node item, QuestionVO& q);
    static void OptionsAdditionMultiples(pugi::xml_node item, QuestionVO& q);
    static void OptionsSubtractionMultiples(pugi::xml_node item, QuestionVO& q);
    static void OptionsMultiplicationMultiples(pugi::xml_node item, QuestionVO& q);
    // Division items of number type "Multiple1" have no bubbles: the question is told only.
    static void OptionsDivisionMultiples(pugi::xml_node item, QuestionVO& q);
};

}  // namespace zumora
