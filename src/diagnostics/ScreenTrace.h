#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/PlayTrace.h"

namespace zumora {

// The play trace as lines of text, one per thing told, for following or writing a scripted
// play from a shell; points are in the 1024x768 design space on any screen. The README gives
// the lines' grammar. Never prints identifiers of the child or the device.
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
    // "question IID MECHANIC \"TEXT\" [line \"END\" @ x,y \"END\" @ x,y] [order \"TEXT\" ...]
    //  | value[*][ = number] @ x,y[ -> x,y] ...".
    void question(const QuestionVO& question, const Layout& layout) override;
    // "level end \"LEVEL\" questions N right R wrong W coins C".
    void levelEnd(const std::string& level, double questions, double right, double wrong, double coins) override;
    // "report PAGE | ENTRY | ENTRY ...".
    void reportPage(const std::string& page, const std::vector<std::string>& entries) override;
    // "bonus coin N @ x,y", "bonus pop N".
    void bonusCoin(int number, engine::gfx::Point at) override;
    void bonusPop(int number) override;
    // "HEAD | NAME @ x,y | ...".
    void offers(const std::string& head, const std::vector<Offer>& offered) override;
    void say(const std::string& line) override;

private:
    void emit(const std::string& line) const;
    Out out;
};

}  // namespace zumora
