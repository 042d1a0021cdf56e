#include "diagnostics/ScreenTrace.h"

#include <cmath>
#include <iostream>

#include "maths/NumberText.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"

namespace zumora {

namespace {

std::string num(double v) { return NumberText::shortest(std::round(v * 10) / 10); }

// " | value @ x,y" for each bubble, in design units; a right answer's value is starred, and
// " = number" follows it where the bubble is judged by a number.
std::string describe(const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::vector<double>& judgedBy = {}) {
    std::string text;
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        const auto& bubble = bubbles[i];
        if (!bubble) continue;
        auto global = bubble->parent() ? bubble->parent()->localToGlobal({bubble->x(), bubble->y()})
                                       : engine::gfx::Point{bubble->x(), bubble->y()};
        text += " | " + bubble->value().value_or("") + (bubble->result ? "*" : "") +
                (i < judgedBy.size() ? " = " + NumberText::shortest(judgedBy[i]) : "") + " @ " +
                num(starHelper::getRevXPos(global.x)) + "," + num(starHelper::getRevYPos(global.y));
    }
    return text;
}

}  // namespace

std::shared_ptr<ScreenTrace> ScreenTrace::toStandardOutput() {
    return std::make_shared<ScreenTrace>([](const std::string& line) { std::cout << line << std::endl; });
}

void ScreenTrace::emit(const std::string& line) const {
    if (out) out(line);
}

void ScreenTrace::screen(const std::string& name) { emit("screen " + name); }

void ScreenTrace::levelStart(const std::string& level, double questions) {
    emit("level start \"" + level + "\" questions " + num(questions));
}

void ScreenTrace::question(const QuestionVO& question, const std::vector<std::shared_ptr<BubbleView>>& bubbles) {
    emit("question " + question.itemID + " " + question.mechanicType + " \"" + question.qtext + "\"" + describe(bubbles));
}

void ScreenTrace::placed(const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::vector<double>& judgedBy) {
    emit("placed" + describe(bubbles, judgedBy));
}

void ScreenTrace::levelEnd(const std::string& level, double questions, double right, double wrong, double coins) {
    emit("level end \"" + level + "\" questions " + num(questions) + " right " + num(right) + " wrong " + num(wrong) +
         " coins " + num(coins));
}

void ScreenTrace::reportPage(const std::string& page, const std::vector<std::string>& entries) {
    std::string line = "report " + page;
    for (const auto& entry : entries) line += " | " + entry;
    emit(line);
}

}  // namespace zumora
