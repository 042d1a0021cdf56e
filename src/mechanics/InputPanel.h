#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace zumora {

class QuestionVO;

// The task of one multiple-choice or skip-counting question, shown over the bubbles: a strip
// with the question text and, by mode, the value asked about, numbers in boxes with signs,
// a sentence with a blank, or a figure. Built once per question; it takes no touches.
class InputPanel : public engine::display::DisplayObjectContainer {
public:
    // The text that replaces the question text of the four arithmetic modes.
    static inline constexpr const char* CHOOSE_TEXT = "CHOOSE THE CORRECT ANSWER";
    // The heading of the place-value chart layout.
    static inline constexpr const char* CHART_HEADING = "COMPLETE THE PLACE VALUE CHART";
    // The colour of values beside the question text.
    static inline constexpr std::uint32_t VALUE_COLOUR = 0xFFFB8D;
    // The biggest multiplication picture grid drawn (rows and columns).
    static inline constexpr int MAX_GRID = 10;

    // Builds the layout of the question's mode and starts the zoom-in of its text.
    static std::shared_ptr<InputPanel> create(const QuestionVO& question);

    // Use create(); the zoom-in needs the panel to be owned first.
    explicit InputPanel(const QuestionVO& question);

    // The container of the question text that zooms in (with the value beside it in the
    // default layout, with the chart's number in the chart layout).
    std::shared_ptr<engine::display::DisplayObjectContainer> textHolder;

    // The zoom-in: from scale 2 and alpha 0.2 to 1 and 1 in 0.2 s.
    static void tweenPanel(const std::shared_ptr<engine::display::DisplayObjectContainer>& container);

private:
    using Container = engine::display::DisplayObjectContainer;
    using ObjectPtr = std::shared_ptr<engine::display::DisplayObject>;

    void defaultLayout(const std::string& qtext, const std::string& answer);
    std::shared_ptr<Container> strip(double x, double w, const std::string& text);
    std::shared_ptr<Container> numberBox(double ax, double ay, const std::string& text, double size,
                                         double textW = 130, double textDx = -70);
    std::shared_ptr<Container> signBox(double ax, double ay, const std::string& sign, double boxW, double boxH,
                                       double size);
    std::shared_ptr<Container> notationBox(double ax, double ay, const std::string& text);
    std::shared_ptr<Container> divisionSign(double ax, double ay);

    void modelLayout(const QuestionVO& q);
    void roundingLayout(const QuestionVO& q);
    void chartLayout(const QuestionVO& q);
    void fillTheBlankLayout(const QuestionVO& q);
    void threeOperandsLayout(const QuestionVO& q);
    void twoOperandLayout(const QuestionVO& q);
    void pictureGrid(const QuestionVO& q, const std::shared_ptr<Container>& questionStrip);
    ObjectPtr operand(const std::string& mode, const std::string& kind, const std::string& value, bool left,
                      int frame);
    void shrinkToFit(const ObjectPtr& figure, double limitX);
    // Adds a place-value chart, moved down when its heading would reach the question strip
    // (the chart keeps its size while the short wide screens are less tall).
    void addChart(const std::shared_ptr<engine::display::DisplayObject>& chart);

    std::shared_ptr<Container> questionStrip;
};

// The number-line picture, centred on the container's position.
class Numberline : public engine::display::DisplayObjectContainer {
public:
    Numberline();
    // Takes the picture out without disposing it.
    void onRemove();

private:
    std::shared_ptr<engine::display::DisplayObject> line;
};

}  // namespace zumora
