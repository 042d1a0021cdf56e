#pragma once
#include <pugixml.hpp>

#include "maths/questions/QuestionVO.h"

namespace zumora {

// Makes the question record of one `item` of a level file: fixed items copy their texts and
// bubbles, generated items run their question and bubble generators once. A sum, difference
// or product whose drawn numbers leave the ranges the item declares is drawn again, up to
// RANGE_ATTEMPTS times, and refused (not served, logged) when no draw meets them.
class QuestionBuilder {
public:
    QuestionBuilder() = delete;

    static inline constexpr int RANGE_ATTEMPTS = 20;

    // The record of an `item` element (its IID, tags and data/question).
    static QuestionVO build(pugi::xml_node item);
};

}  // namespace zumora
