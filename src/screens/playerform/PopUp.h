#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "view/components/GradeBox.h"
#include "view/components/NativeInputText.h"

namespace zumora {

// The player form of one slot: nickname, boy or girl and, in the universal edition, the
// grade. Saving a new player writes the player record with a new id, tags the slot for push
// and makes the player's backend record; saving an edit rewrites nickname, gender and grade.
// The nickname field lies on the classic layer; the form removes it before either way out.
class PopUp : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* UPDATE_PRESSED = "UpdatePressed";
    static inline constexpr const char* CANCEL_PRESSED = "CancelPressed";
    static inline constexpr const char* NAME_MESSAGE = "Please enter your name";
    static inline constexpr const char* GRADE_MESSAGE = "Please select your grade";
    static inline constexpr std::size_t NICKNAME_LIMIT = 10;

    static std::shared_ptr<PopUp> create(int slot);
    ~PopUp() override;

    // The save: with a nickname and a grade it writes the record and sends "UpdatePressed";
    // otherwise it shows one validation message.
    void onUpdateBtn();
    // The nickname as it is stored: the field's text without leading and trailing blanks.
    std::string nickname() const;
    // The back button: its pop, then "CancelPressed"; nothing is written.
    void onBackClicked();
    void onGender1Clicked();
    void onGender2Clicked();
    void onGradeBoxClicked(int grade);
    // Does nothing: the mediator takes the view off the stage.
    void onRemove() {}
    // Tells the screen trace what the form offers, once it is on the stage ("form slot N | ...").
    void traceOffers() const;

    int slot = 1;
    int gender = 0;
    int userGrade = 0;
    bool hasRecord = false;
    std::shared_ptr<NativeInputText> inputTF1;
    std::shared_ptr<engine::display::MovieClip> genderToggle;
    std::array<std::shared_ptr<GradeBox>, 5> gradeBoxes;  // empty outside the universal edition
    std::shared_ptr<engine::display::Button> saveBtn;
    std::shared_ptr<engine::display::Button> backBtn;
    std::shared_ptr<engine::display::Image> nameBox;
    std::shared_ptr<engine::display::TextField> message;  // the validation message on show

private:
    PopUp() = default;
    void build(int slot);
    void placeNicknameField();
    void removeNicknameField();
    void showMessage(const char* text);
    void addUserData();
    void onTouchEnd(const std::shared_ptr<engine::display::DisplayObject>& object, void (PopUp::*step)());

    // The first of save and back locks the form: one way out per form.
    bool locked = false;
};

}  // namespace zumora
