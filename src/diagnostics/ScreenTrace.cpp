/*
 * Turns what the play reports into single lines of text and hands them to one output function. The
 * trace methods put their own words together, pass stage points through design(), and end in
 * emit(), the one place that touches the output. A question line is the richest: the question's
 * own fields, then the optional line ends and order, then the bubbles as describe() writes them.
 * Nothing is kept between calls apart from the output function.
 */
#include "diagnostics/ScreenTrace.h"

#include <cmath>
#include <iostream>

#include "maths/NumberText.h"
#include "maths/questions/QuestionVO.h"
#include "view/display/starHelper.h"
#include "view/components/BubbleView.h"

namespace zumora {

namespace {

// Rounds to tenths, halves away from zero: 12.34 becomes 12.3 and 0.25 becomes 0.3.
std::string num(double v) { return NumberText::shortest(std::round(v * 10) / 10); }

// A stage point in design units: "x,y".
std::string design(engine::gfx::Point at) {
    return num(starHelper::getRevXPos(at.x)) + "," + num(starHelper::getRevYPos(at.y));
}

// A text of the game in double quotes, on one line.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A line break inside a text would split one trace line into two, so each break character
        // becomes a space; a CR LF pair gives two.
        if (c == '\n' || c == '\r') out += ' ';
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// " | value @ x,y" for each bubble, in design units; a right answer's value is starred,
// " = number" follows it where the bubble is judged by a number, and " -> x,y" ends it where
// letting it go answers it.
std::string describe(const std::vector<PlayTrace::Bubble>& bubbles) {
    std::string text;
    for (const auto& [bubble, judgedBy, dropAt] : bubbles) {
        // An empty entry is passed over, so the parts printed can be fewer than the entries given.
        if (!bubble) continue;
        text += " | " + bubble->value().value_or("") + (bubble->result ? "*" : "") +
                (judgedBy ? " = " + NumberText::shortest(*judgedBy) : "") + " @ " +
                design(PlayTrace::stagePoint(*bubble)) + (dropAt ? " -> " + design(*dropAt) : "");
    }
    return text;
}

}  // namespace

std::shared_ptr<ScreenTrace> ScreenTrace::toStandardOutput() {
    // std::endl flushes after each line, so a reader on the other end of a pipe gets it at once.
    return std::make_shared<ScreenTrace>([](const std::string& line) { std::cout << line << std::endl; });
}

void ScreenTrace::emit(const std::string& line) const {
    // Calling an empty std::function would throw, so a trace made without an output stays silent.
    if (out) out(line);
}

void ScreenTrace::screen(const std::string& name) { emit("screen " + name); }

void ScreenTrace::levelStart(const std::string& level, double questions) {
    emit("level start \"" + level + "\" questions " + num(questions));
}

void ScreenTrace::question(const QuestionVO& question, const Layout& layout) {
    std::string line = "question " + question.itemID + " " + question.mechanicType + " " + quoted(question.qtext);
    // The words line and order appear only when there is something to list after them.
    if (!layout.lineEnds.empty()) {
        line += " line";
        for (const auto& end : layout.lineEnds) line += " " + quoted(end.text) + " @ " + design(end.at);
    }
    if (!layout.order.empty()) {
        line += " order";
        for (const auto& text : layout.order) line += " " + quoted(text);
    }
    emit(line + describe(layout.bubbles));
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

void ScreenTrace::bonusCoin(int number, engine::gfx::Point at) {
    emit("bonus coin " + std::to_string(number) + " @ " + design(at));
}

void ScreenTrace::bonusPop(int number) { emit("bonus pop " + std::to_string(number)); }

void ScreenTrace::offers(const std::string& head, const std::vector<Offer>& offered) {
    std::string line = head;
    for (const auto& offer : offered) line += " | " + offer.name + " @ " + design(offer.at);
    emit(line);
}

void ScreenTrace::say(const std::string& line) { emit(line); }

}  // namespace zumora
