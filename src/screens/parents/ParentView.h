#pragma once
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/ScopedContainer.h"
#include "engine/display/TextField.h"
#include "view/components/NativeInputText.h"

namespace zumora {

// The parents' dashboard: rate the app, tell a friend by mail, the maker's two social pages,
// the privacy policy and the credits (each opened outside the game), a subscription to news
// by e-mail, and the back button ("backPressed"). Every button sends its device event first.
class ParentView : public engine::display::ScopedContainer {
public:
    static inline constexpr const char* BACK_PRESSED = "backPressed";
    static inline constexpr const char* EMAIL_PROMPT = "Email address";
    static inline constexpr const char* INVITATION =
        "Please subscribe to get an update when we release new levels and apps";
    static inline constexpr const char* THANKS = "Thank you for subscribing!";
    static inline constexpr std::size_t EMAIL_LIMIT = 30;
    // Settings: the maker's site (mail text, privacy policy, credits) and the two social pages.
    static inline constexpr const char* SITE_SETTING = "maker_site_url";
    static inline constexpr const char* LIKE_PAGE_SETTING = "like_page_url";
    static inline constexpr const char* FOLLOW_PAGE_SETTING = "follow_page_url";
    static inline constexpr const char* PRIVACY_PATH = "/zumora/privacypolicy";
    static inline constexpr const char* CREDITS_PATH = "/aboutus";

    static std::shared_ptr<ParentView> create();

    // The tell-a-friend mail link for the maker's site: no recipient, the subject and the body
    // percent-encoded as a mail link needs.
    static std::string tellAFriendLink(const std::string& site);

    // Puts the e-mail field on the classic root (it takes the keyboard).
    void showField();
    // Takes the e-mail field off the classic root and empties the view.
    void onRemove();

    // The buttons' actions.
    void onRateUs();
    void onTellAFriend();
    void onLikeUs();
    void onFollowUs();
    void onPrivacyPolicy();
    void onCredits();
    void onSubscribe();
    void onBack();

    // Tells the screen trace what the parents' area offers ("parents | ...").
    void traceOffers() const;
    std::shared_ptr<engine::display::Image> rateBtn, recommendBtn, likeBtn, followBtn, subscribeBtn, policyBtn,
        creditBtn, backBtn;
    std::shared_ptr<engine::display::TextField> infoText;
    std::shared_ptr<NativeInputText> emailField;

protected:
    void disposeContent() override;

private:
    ParentView() = default;
    void build();
    std::shared_ptr<engine::display::Image> button(const char* texture, double x, double y,
                                                   void (ParentView::*action)());

    bool backDone = false;
};

}  // namespace zumora
