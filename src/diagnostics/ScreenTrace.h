#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zumora {

class BubbleView;
class QuestionVO;

// One line per screen switch, level start, question (with its bubbles' values and design
// positions), drag bubbles placed, level end and report card page (with what it shows), for
// following a scripted play from a shell. Silent unless a sink
// is installed (bin/zumora --trace-screens prints to standard output). Never prints
// identifiers of the child or the device.
class ScreenTrace {
public:
    ScreenTrace() = delete;

    // Where the lines go; none: nothing is traced.
    static inline std::function<void(const std::string& line)> sink;
    // Installs the sink that prints each line on standard output (--trace-screens).
    static void toStandardOutput();

    static void screen(const std::string& name);
    static void levelStart(const std::string& level, double questions);
    static void question(const QuestionVO& question, const std::vector<std::shared_ptr<BubbleView>>& bubbles);
    // The bubbles a drag mechanic has finished laying out, each with the number its answers
    // are judged by. The question's own line waits for the answer time, which the first
    // question's demonstration holds back until the child's first touch.
    static void placed(const std::vector<std::shared_ptr<BubbleView>>& bubbles, const std::vector<double>& judgedBy);
    static void levelEnd(const std::string& level, double questions, double right, double wrong, double coins);
    // "report PAGE | ENTRY | ENTRY ...": a report card page as shown, one entry per row.
    static void reportPage(const std::string& page, const std::vector<std::string>& entries);
};

}  // namespace zumora
