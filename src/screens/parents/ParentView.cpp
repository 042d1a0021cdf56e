#include "screens/parents/ParentView.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/device/DeviceInfo.h"
#include "frame/PlayTrace.h"
#include "model/AppConstants.h"
#include "model/AppKeys.h"
#include "services/RunServices.h"
#include "services/backend/BackendHelper.h"
#include "services/rateus/RatingPrompt.h"
#include "services/logger/EventLogger.h"
#include "view/display/StarEventHelper.h"
#include "view/display/starHelper.h"
#include "screens/parents/ParentForms.h"

namespace zumora {

namespace {

constexpr const char* ATLAS = "ReportCardAssets";

bool wide() { return AppConstants::aspectRatio == "16X9" || AppConstants::aspectRatio == "3X2"; }
bool wide16() { return AppConstants::aspectRatio == "16X9"; }
bool wide3() { return AppConstants::aspectRatio == "3X2"; }

// Percent-encoding of a mail link's header values: everything but the unreserved characters.
std::string mailEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string site() {
    std::string address = engine::core::Settings::serviceAddress(ParentView::SITE_SETTING);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// Opens a page outside the game; a page whose address is not set opens nothing.
void openPage(const std::string& address) {
    if (address.empty()) {
        engine::core::Trace::log("parents", "a page was not opened: its address is not set");
        return;
    }
    engine::device::DeviceInfo::openLink(address);
}

}  // namespace

std::shared_ptr<ParentView> ParentView::create() {
    std::shared_ptr<ParentView> view(new ParentView());
    view->build();
    return view;
}

std::string ParentView::tellAFriendLink(const std::string& makerSite) {
    const std::string body = "Hey!\n\nI liked Zumora and I think you would too. Check it out at " + makerSite;
    return "mailto:?subject=" + mailEncoded("Recommended App: Zumora") + "&body=" + mailEncoded(body);
}

std::shared_ptr<engine::display::Image> ParentView::button(const char* texture, double x, double y,
                                                          void (ParentView::*action)()) {
    auto image = starHelper::getImage(texture, ATLAS);
    starHelper::setPivot(image);
    image->setX(starHelper::getXPos(x));
    image->setY(starHelper::getYPos(y));
    addChild(image);
    StarEventHelper::addTouchEventListener(image, StarEventHelper::BUTTON,
                                           {scope(), [this, action](engine::display::TouchEvent&) { (this->*action)(); }});
    return image;
}

void ParentView::build() {
    auto background = starHelper::getImage("gameBG");
    background->setWidth(AppConstants::DEVICE_WIDTH);
    background->setHeight(AppConstants::DEVICE_HEIGHT);
    addChild(background);
    auto title = starHelper::getTextField(500, 60, "Parent Section", 30, "dimboFWHD");
    title->setX(starHelper::getXPos(500));
    title->setY(starHelper::getYPos(50));
    addChild(title);

    const double rowUp = wide() ? -20 : 0;
    rateBtn = button("rateusBtn0000", 237, 250, &ParentView::onRateUs);
    recommendBtn = button("recommendBtn0000", 417, 250, &ParentView::onTellAFriend);
    likeBtn = button("fbBtn0000", 588, 250, &ParentView::onLikeUs);
    followBtn = button("twitterBtn0000", 765, 250, &ParentView::onFollowUs);
    for (const auto& top : {rateBtn, recommendBtn, likeBtn, followBtn}) top->setY(top->y() + rowUp);

    auto box = starHelper::getImage("emailBox0000", ATLAS);
    starHelper::setPivot(box);
    box->setX(starHelper::getXPos(435));
    box->setY(starHelper::getYPos(447) + rowUp);
    addChild(box);

    subscribeBtn = button("subscribeBtn0000", 0, 0, &ParentView::onSubscribe);
    subscribeBtn->setX(starHelper::getXPos(660) + subscribeBtn->pivotX());
    subscribeBtn->setY(starHelper::getYPos(428) + subscribeBtn->pivotY() + (wide() ? -23 : 0));

    infoText = starHelper::getTextField(900, 30, INVITATION, 25, "dimboFW");
    infoText->setColor(0xFFFB8D);
    infoText->setX(starHelper::getXPos(507));
    infoText->setY(starHelper::getYPos(385) + rowUp);
    addChild(infoText);

    auto guide = starHelper::getImage("guideTxt0000", ATLAS);
    starHelper::setPivot(guide);
    guide->setX(starHelper::getXPos(515));
    guide->setY(starHelper::getYPos(620));
    addChild(guide);

    policyBtn = button("policyBtn0000", 163, 708, &ParentView::onPrivacyPolicy);
    creditBtn = button("creditBtn0000", 245, 708, &ParentView::onCredits);
    for (const auto& link : {policyBtn, creditBtn}) {
        if (wide()) link->setY(link->y() + 20);
        if (wide16()) link->setX(link->x() + 35);
    }
    if (wide3()) {
        creditBtn->setX(creditBtn->x() - 15);
        policyBtn->setX(policyBtn->x() - 20);
    }

    backBtn = starHelper::getImage("backBtn0000", ATLAS);
    backBtn->setX(20);
    backBtn->setY(10);
    addChild(backBtn);
    StarEventHelper::addTouchEventListener(backBtn, StarEventHelper::BUTTON,
                                           {scope(), [this](engine::display::TouchEvent&) { onBack(); }});

    NativeInputText::Options field;
    field.prompt = EMAIL_PROMPT;
    field.colour = 0x000000;
    field.size = 22;
    field.font = "Dimbo";
    field.width = 300;
    field.height = 40;
    field.focus = true;
    field.limit = EMAIL_LIMIT;
    field.multiLine = false;
    emailField = NativeInputText::create(field);
    if (AppConstants::aspectRatio == "4X3HD") {
        emailField->setX(260);
        emailField->setY(431);
    } else {
        emailField->setX(starHelper::getXPos(260) + (wide16() ? -20 : 0));
        emailField->setY(starHelper::getYPos(431) + (wide() ? 45 : 0));
    }
}

void ParentView::showField() {
    if (emailField && AppConstants::stageRef) AppConstants::stageRef->addChild(emailField);
}

void ParentView::onRemove() {
    if (emailField) emailField->removeFromParent(true);
    emailField.reset();
    removeChildren(0, -1, true);
}

void ParentView::disposeContent() {
    if (emailField) emailField->removeFromParent(true);
    emailField.reset();
    ScopedContainer::disposeContent();
}

namespace {
// What a grown-up did in the parents' area, in a word or two: never what was typed.
void say(const std::string& what) {
    if (PlayTrace* trace = PlayTrace::current()) trace->say("parents " + what);
}
}  // namespace

void ParentView::traceOffers() const {
    PlayTrace* trace = PlayTrace::current();
    if (!trace) return;
    std::vector<PlayTrace::Offer> offered;
    for (const auto& [name, button] : std::initializer_list<std::pair<const char*, std::shared_ptr<engine::display::Image>>>{
             {"rate us", rateBtn}, {"tell a friend", recommendBtn}, {"like us", likeBtn}, {"follow us", followBtn},
             {"subscribe", subscribeBtn}, {"privacy policy", policyBtn}, {"credits", creditBtn}, {"back", backBtn}})
        if (button) offered.push_back({name, PlayTrace::stageCentre(*button)});
    trace->offers("parents", offered);
}

void ParentView::onRateUs() {
    say("rate us");
    BackendHelper::logDeviceEvents("ParentSection-RateUsClicked");
    if (RunServices* services = RunServices::current(); services && services->ratingBox)
        services->ratingBox->showRatingDialog();
}

void ParentView::onTellAFriend() {
    say("tell a friend");
    BackendHelper::logDeviceEvents("ParentSection-TellAFriendClicked");
    engine::device::DeviceInfo::openLink(tellAFriendLink(site()));
}

void ParentView::onLikeUs() {
    say("like us");
    BackendHelper::logDeviceEvents("ParentSection-LikeUsClicked");
    openPage(engine::core::Settings::serviceAddress(LIKE_PAGE_SETTING));
}

void ParentView::onFollowUs() {
    say("follow us");
    BackendHelper::logDeviceEvents("ParentSection-FollowUsClicked");
    openPage(engine::core::Settings::serviceAddress(FOLLOW_PAGE_SETTING));
}

void ParentView::onPrivacyPolicy() {
    say("privacy policy");
    BackendHelper::logDeviceEvents("ParentSection-PrivacyPolicyClicked");
    const std::string base = site();
    openPage(base.empty() ? base : base + PRIVACY_PATH);
}

void ParentView::onCredits() {
    say("credits");
    BackendHelper::logDeviceEvents("ParentSection-CreditsClicked");
    const std::string base = site();
    openPage(base.empty() ? base : base + CREDITS_PATH);
}

void ParentView::onSubscribe() {
    if (!emailField) return;
    const std::string email = emailField->text();
    // Neither empty nor the prompt: an address has an "@".
    if (email.find('@') == std::string::npos) return;
    BackendHelper::logDeviceEvents("ParentSection-SubscribeClicked");
    say("subscribed");
    infoText->setText(THANKS);
    EventLogger::logData(AppKeys::SUBSCRIBE_URL,
                         {{"deviceid", ParentForms::appField("deviceID")}, {"tstamp", ParentForms::now()}, {"email", email}});
    emailField->setText(EMAIL_PROMPT);
}

void ParentView::onBack() {
    if (backDone) return;
    backDone = true;
    say("back");
    BackendHelper::logDeviceEvents("ParentSection-BackClicked");
    backBtn->setTouchable(false);
    dispatchEventWith(BACK_PRESSED);
}

}  // namespace zumora
