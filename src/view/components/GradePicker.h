#pragma once
#include <array>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/ScopedContainer.h"
#include "view/components/BlackBG.h"
#include "view/components/GradeBox.h"

namespace zumora {

// The modal "Select Grade" panel by which the current player's grade is changed in the
// universal edition. It drops in over its own backdrop, leaves after a box or the backdrop is
// touched and only then reports "OnGradeChange" (newGrade holds the choice) or "OnCancel".
// After the first touch it takes no other; the caller takes it off the stage, and disposing it
// ends what it has pending.
class GradePicker : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* ON_GRADE_CHANGE = "OnGradeChange";
    static inline constexpr const char* ON_CANCEL = "OnCancel";
    static inline constexpr double SLIDE_SECONDS = 0.7;

    static std::shared_ptr<GradePicker> create();

    void onGradeBoxClicked(int grade);
    void onSideClicked();

    // The chosen grade 1 to 5; -1 until a box is chosen.
    int newGrade = -1;
    std::shared_ptr<BlackBG> backdrop;
    std::shared_ptr<engine::display::DisplayObjectContainer> panel;
    std::array<std::shared_ptr<GradeBox>, 5> boxes;

private:
    GradePicker() = default;
    void build();
    void leave(const char* outcome);

    bool leaving = false;
};

}  // namespace zumora
