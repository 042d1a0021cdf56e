#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mechanics/Guide.h"

namespace zumora {

// The labels of the number line: where each one goes, which one a new label stands above,
// and how near labels are pushed apart. Its tables outlive a question; the number line
// empties them when it lays out the next one.
class GuideHelper {
public:
    GuideHelper() = delete;

    // Design y of the labels' foot on the line.
    static inline constexpr double LINE_Y = 610;
    // A label of another text at the same place stands this far (doubled in "4X3HD") above.
    static inline constexpr double STACK_STEP = 75;
    // The most labels one question shows; more are left out (logged).
    static inline constexpr std::size_t MAX_LABELS = 32;

    // The latest label added at each display x (after the aspect shift).
    static inline std::map<double, std::shared_ptr<Guide>> guideDic;
    // The labels of the current question, in the order they were added.
    static inline std::vector<std::shared_ptr<Guide>> guideArray;

    // The number line's offset of x per aspect class (display points): 0 in "4X3", +55 in
    // "16X9", -25 in "3X2", +20 in "4X3HD".
    static double xShift();
    // Places one label of text at display x (the shift is added) and design y, with the
    // bubble's text instead when one is given. The label goes above a label of another text
    // at the same place; a bubble text equal to the text already there adds nothing. The label
    // is returned either way; it is on the parent only when it was added.
    static std::shared_ptr<Guide> addSingleGuide(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                                                 double x, const std::string& text, double y = LINE_Y,
                                                 const std::optional<std::string>& bubbleText = std::nullopt);
    // Takes every label of the table off its parent and empties the table.
    static void removeAllGuides();

private:
    static void pushClear(const std::shared_ptr<engine::display::DisplayObjectContainer>& parent,
                          const std::shared_ptr<Guide>& label, const Guide& earlier);
};

}  // namespace zumora
