#pragma once
#include <pugixml.hpp>

#include "maths/questions/QuestionVO.h"

namespace zumora {

// Makes the question record of one `item` of a level file: fixed items copy their texts and
// bubbles, generated items run their question and bubble generators once.
class QuestionBuilder {
public:
    QuestionBuilder() = delete;

    // The record of an `item` element (its IID, tags and data/question).
    static QuestionVO build(pugi::xml_node item);
};

}  // namespace zumora
