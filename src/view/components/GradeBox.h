#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"

namespace zumora {

// A grade box of the player form and the grade picker: the frame clip "dateHolder" (frame 0
// plain, 1 chosen) at scale 1.2 with "Grade" over the digit; named "Grade" + the digit.
class GradeBox : public engine::display::DisplayObjectContainer {
public:
    static std::shared_ptr<GradeBox> create(int grade);

    int grade() const { return digit; }
    void setChosen(bool chosen);
    bool chosen() const { return holder->currentFrame() == 1; }

private:
    GradeBox() = default;
    int digit = 0;
    std::shared_ptr<engine::display::MovieClip> holder;
};

}  // namespace zumora
