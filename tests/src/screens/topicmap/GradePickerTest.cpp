/*
 * Opens a grade picker on the stage and drives it by taps, checking which events it raises and
 * which grade it then holds. The listeners added in open() write to one shared list, so comparing
 * the whole list checks kind, count and order together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HomeFixture.h"
#include "view/components/GradePicker.h"
#include "view/display/starHelper.h"

using zumora::GradePicker;

namespace {

class Picker : public hometest::HomeRun {
protected:
    std::shared_ptr<GradePicker> open() {
        auto picker = GradePicker::create();
        zumora::starHelper::stageRef->addChild(picker);
        picker->addEventListener(GradePicker::ON_GRADE_CHANGE, [this](engine::display::Event&) { events.push_back("change"); });
        picker->addEventListener(GradePicker::ON_CANCEL, [this](engine::display::Event&) { events.push_back("cancel"); });
        settle(800);  // dropped in
        return picker;
    }
    // Starts empty in each test, since gtest builds a new fixture object for each.
    std::vector<std::string> events;
};

TEST_F(Picker, AChosenBoxIsReportedOnlyOnceThePanelHasLeft) {
    start();
    auto picker = open();
    for (const auto& box : picker->boxes) EXPECT_FALSE(box->chosen());  // whatever the current grade
    EXPECT_EQ(picker->newGrade, -1);
    tapOn(picker->boxes[3], 300);
    // The grade is the box index plus one: index 3 gives 4.
    EXPECT_EQ(picker->newGrade, 4);
    EXPECT_TRUE(picker->boxes[3]->chosen());  // shown while the panel leaves
    EXPECT_TRUE(events.empty());
    tapOn(picker->boxes[0], 0);  // while leaving: nothing
    // This same point cancels in the next test, so a backdrop still answering would add "cancel"
    // here.
    runner->tap(5, 5);
    settle(600);
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    EXPECT_EQ(picker->newGrade, 4);
    // The panel's bottom edge is above its parent's zero line, so no part still hangs in view.
    EXPECT_LT(picker->panel->y() + picker->panel->height(), 0);
    EXPECT_TRUE(picker->parent());  // the caller takes it off the stage
}

TEST_F(Picker, TheBackdropCancelsAndLeavesNoGrade) {
    start();
    auto picker = open();
    runner->tap(5, 5);
    settle(800);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(picker->newGrade, -1);
}

}  // namespace
