#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PlayTrace.h"

namespace zumora {

// The play trace as lines of text: one per screen switch, level start, question (with its
// bubbles' values and design positions), drag bubbles placed, level end and report card page
// (with what it shows), for following a scripted play from a shell. Never prints identifiers
// of the child or the device.
class ScreenTrace : public PlayTrace {
public:
    using Out = std::function<void(const std::string& line)>;
    // Each line goes to out.
    explicit ScreenTrace(Out out) : out(std::move(out)) {}
    // The trace that prints each line on standard output (--trace-screens).
    static std::shared_ptr<ScreenTrace> toStandardOutput();

    // "screen NAME".
    void screen(const std::string& name) override;
    // "level start \"LEVEL\" questions N".
    void levelStart(const std::string& level, double questions) override;
    // "question IID MECHANIC \"TEXT\" | value @ x,y ...".
    void question(const QuestionVO& question, const std::vector<std::shared_ptr<BubbleView>>& bubbles) override;
    // "placed | value = number @ x,y ...".
    void placed(const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::vector<double>& judgedBy) override;
    // "level end \"LEVEL\" questions N right R wrong W coins C".
    void levelEnd(const std::string& level, double questions, double right, double wrong, double coins) override;
    // "report PAGE | ENTRY | ENTRY ...".
    void reportPage(const std::string& page, const std::vector<std::string>& entries) override;

private:
    void emit(const std::string& line) const;
    Out out;
};

}  // namespace zumora
