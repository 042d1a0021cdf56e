#pragma once
#include <memory>

#include "engine/anim/Timer.h"
#include "screens/parents/ParentOverlay.h"
#include "view/components/NativeInputText.h"

namespace zumora {

// The grown-ups' feedback form, opened from the home screen behind the parents' gate: a panel
// over its own backdrop with an e-mail field, a message field, a Send button and a cross. Send
// (with a message) posts the form to the maker's feedback service, thanks the sender in the
// message field and leaves a second later ("ON_SUBMIT"); the cross leaves at once, also during
// the thanks ("ON_CROSS"). One outcome per form; the home screen takes it off the stage. While
// the form is up the session recording is paused, so the typed texts are never recorded.
class FeedbackPopup : public ParentOverlay {
public:
    static inline constexpr const char* SUBMIT = "ON_SUBMIT";
    static inline constexpr const char* ON_CROSS = "ON_CROSS";
    static inline constexpr const char* THANKS = "Thankyou for your feedback!";
    static inline constexpr double THANKS_MS = 1000;
    static inline constexpr std::size_t EMAIL_LIMIT = 30;
    static inline constexpr std::size_t MESSAGE_LIMIT = 1000;

    static std::shared_ptr<FeedbackPopup> create();

    // Send released: only with a message; the cross released.
    void onSend();
    void onCross() override;

    std::shared_ptr<engine::display::DisplayObjectContainer> sendBtn;
    // On the classic root while the form edits or thanks; none once removed.
    std::shared_ptr<NativeInputText> emailField;
    std::shared_ptr<NativeInputText2> messageField;

protected:
    void disposeContent() override;

private:
    FeedbackPopup() = default;
    void build();
    void addFields();
    void removeFields();
    // Ends the thanks and takes the fields away, then leaves.
    void leaveWith(const char* outcome);

    std::shared_ptr<engine::anim::Timer> thanks;
    bool sent = false;
};

}  // namespace zumora
