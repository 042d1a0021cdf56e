#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Given.h"

namespace zumora {

class BubbleView;
class QuestionVO;

// What the game tells whoever follows a scripted play from a shell: each screen switch, level
// start, question with its bubbles, drag bubbles placed, level end and report card page. Root
// gives one for a traced run (bin/zumora --trace-screens); with none given (current() is null)
// nothing is told, and callers skip the work of describing what they show.
class PlayTrace : public engine::core::Given<PlayTrace> {
public:
    virtual ~PlayTrace() = default;

    virtual void screen(const std::string& name) = 0;
    virtual void levelStart(const std::string& level, double questions) = 0;
    virtual void question(const QuestionVO& question, const std::vector<std::shared_ptr<BubbleView>>& bubbles) = 0;
    // The bubbles a drag mechanic has finished laying out, each with the number its answers
    // are judged by. The question's own line waits for the answer time, which the first
    // question's demonstration holds back until the child's first touch.
    virtual void placed(const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::vector<double>& judgedBy) = 0;
    virtual void levelEnd(const std::string& level, double questions, double right, double wrong, double coins) = 0;
    // A report card page as shown, one entry per row.
    virtual void reportPage(const std::string& page, const std::vector<std::string>& entries) = 0;
};

}  // namespace zumora
