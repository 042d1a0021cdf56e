#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zumora {

// Which operator joins the two top-level operands of a notation text. Bubbles, panel values
// and number-line labels all decide it this one way, so a sum of fractions is split at the
// same sign everywhere it is drawn.
class TextView {
public:
    // The main operator and how many operator kinds the text holds.
    struct SplitChar {
        std::optional<std::string> sym;
        int len = 0;
    };

    TextView() = delete;

    // The operator kinds, in the order their last occurrences are looked up.
    static inline const std::vector<std::string> OPERATOR_KINDS = {"/", "x", "+", "-", "%", "@"};

    // With two or more kinds, the one whose last occurrence is second from the end; with one,
    // that one; with none, no operator.
    static SplitChar getSplitChar(const std::string& text);

    // The text cut at every occurrence of sep (empty pieces kept, like the content expects).
    static std::vector<std::string> split(const std::string& text, const std::string& sep);

    // True when the text holds the piece anywhere.
    static bool has(const std::string& text, const std::string& what);
    // Piece i of a split, or "" past its end (content may hold fewer pieces than a rule reads).
    static std::string partAt(const std::vector<std::string>& parts, std::size_t i);
    // The longer character count of an operand's numerator and denominator, or its own length.
    static std::size_t longerPart(const std::string& operand);
};

}  // namespace zumora
