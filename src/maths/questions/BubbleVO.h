#pragma once
#include <optional>
#include <string>

namespace zumora {

// One answer bubble of a question: what it shows, its colour key, the text the drag views
// judge instead of the value, and whether the answer check found it right when the view
// laid the question out.
class BubbleVO {
public:
    // The colour key of every bubble a generator builds.
    static inline constexpr const char* GREEN_BUBBLE = "greenBubble";

    BubbleVO(std::string value, std::string type, std::optional<std::string> eval = std::nullopt)
        : eval(std::move(eval)), bubbleValue(std::move(value)), bubbleType(std::move(type)) {}

    const std::string& value() const { return bubbleValue; }
    void setValue(std::string v) { bubbleValue = std::move(v); }
    const std::string& type() const { return bubbleType; }
    void setType(std::string t) { bubbleType = std::move(t); }
    bool result() const { return isRight; }
    void setResult(bool r) { isRight = r; }

    // Evaluated instead of the value when not empty; none only when built without it.
    std::optional<std::string> eval;

private:
    std::string bubbleValue;
    std::string bubbleType;
    bool isRight = false;
};

}  // namespace zumora
