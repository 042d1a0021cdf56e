#pragma once
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace zumora {

class QuestionVO;

// Two-operand arithmetic (with the regrouping, double-fact and step rules), compare,
// greater and lesser, and ascending order. Each takes the item (or its question element)
// and the question being built.
class ArithmeticGenerators {
public:
    // One operand of a question: the value the rules compute with and the text shown
    // (a fixed entry keeps the text it was written with).
    struct Operand {
        double value = 0;
        std::string text;
    };

    static void QuestionAddition(pugi::xml_node item, QuestionVO& q);
    static void QuestionSubtraction(pugi::xml_node item, QuestionVO& q);
    static void QuestionMultiplication(pugi::xml_node item, QuestionVO& q);
    static void QuestionDivision(pugi::xml_node item, QuestionVO& q);
    static void QuestionCompare(pugi::xml_node item, QuestionVO& q);
    static void QuestionGreater(pugi::xml_node item, QuestionVO& q);
    static void QuestionLesser(pugi::xml_node item, QuestionVO& q);
    static void OptionsAddition(pugi::xml_node item, QuestionVO& q);
    static void OptionsSubtraction(pugi::xml_node item, QuestionVO& q);
    static void OptionsMultiplication(pugi::xml_node item, QuestionVO& q);
    static void OptionsMultiplicationSentence(pugi::xml_node item, QuestionVO& q);
    static void OptionsDivision(pugi::xml_node item, QuestionVO& q);
    static void OptionsCompare(pugi::xml_node item, QuestionVO& q);
    static void OptionsGreater(pugi::xml_node item, QuestionVO& q);
    static void OptionsLesser(pugi::xml_node item, QuestionVO& q);
    static void OptionsAscending(pugi::xml_node item, QuestionVO& q);

    // The operands of number/random: an entry with "-" is a range draw, any other entry is
    // fixed (its text as written). Entries the item lacks read as NaN.
    static std::vector<Operand> drawOperands(pugi::xml_node item, const QuestionVO& q, std::size_t count);
    // Both operands cut down to multiples of their steps (number/multiple); an operand that
    // becomes 0 takes its step.
    static void cutToSteps(pugi::xml_node item, std::vector<Operand>& operands);
};

}  // namespace zumora
