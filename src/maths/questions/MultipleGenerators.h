#pragma once
#include <pugixml.hpp>

namespace zumora {

class QuestionVO;

// Whole-number practice without operand sentences: multiples, factors and primes among six
// bubbles, the consecutive grids of odd/even, prime and count-by questions, rounding to a
// place, the missing term of a count-by row and make ten. Each takes the item (or its
// question element) and the question being built.
class MultipleGenerators {
public:
    static void QuestionMultiple(pugi::xml_node item, QuestionVO& q);
    static void QuestionFactor(pugi::xml_node item, QuestionVO& q);
    // Six bubbles for "Mcq" "Multiple", "Factor" and "Prime": two or three from the rule's
    // list, the rest anywhere from 1 to the list's last value.
    static void OptionsMultiple(pugi::xml_node item, QuestionVO& q);
    static void QuestionCountBy(pugi::xml_node item, QuestionVO& q);
    static void QuestionOddEven(pugi::xml_node item, QuestionVO& q);
    // The grid bubbles of "Prime", "OddEven", "Multiple" and "Factor": N consecutive numbers.
    static void OptionsOddEven(pugi::xml_node item, QuestionVO& q);
    static void QuestionIntegerRounding(pugi::xml_node item, QuestionVO& q);
    static void OptionsIntegerRounding(pugi::xml_node item, QuestionVO& q);
    static void QuestionBoxes(pugi::xml_node item, QuestionVO& q);
    static void OptionsBoxes(pugi::xml_node item, QuestionVO& q);
    static void QuestionMakeTen(pugi::xml_node item, QuestionVO& q);
    static void OptionsMakeTen(pugi::xml_node item, QuestionVO& q);
};

}  // namespace zumora
