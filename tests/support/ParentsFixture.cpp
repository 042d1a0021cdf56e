/*
 * Walks the home screen to the grown-ups' side by taps and hands a test whatever stands there.
 * Gate and feedback form are both read from the home screen's single open overlay, so each of
 * those lookups gives null while the other is up. The open... steps build on one another: a tap on
 * a button, the gate, the digits, and a wait as long as each slide. Posts go to a server held by
 * the fixture, and outside links land in opened.
 */
#include "ParentsFixture.h"

#include "engine/core/Settings.h"
#include "engine/device/DeviceInfo.h"
#include "frame/ApplicationFacade.h"
#include "model/AppKeys.h"

namespace hometest {

void ParentsRun::SetUp() {
    HomeRun::SetUp();
    server = std::make_unique<zumora::fakes::LoopbackServer>();
    // Both services answer an empty JSON object, so a reply can be parsed but carries no fields.
    for (const char* path : {"/subscribe/insert", "/feedback/insert"})
        server->post(path, [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    network.serve(*server);
    engine::core::Settings::set(std::string(zumora::AppKeys::SUBSCRIBE_BASE_SETTING), server->url(""));
    // The opener captures this fixture, so it must not outlive it; TearDown takes it out first.
    // Returning true reports the link as opened.
    engine::device::DeviceInfo::setLinkOpener([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
}

void ParentsRun::TearDown() {
    engine::device::DeviceInfo::setLinkOpener(nullptr);
    facade->removeMediator(zumora::ParentScreenMediator::NAME);
    facade->removeMediator(zumora::SettingScreenMediator::NAME);
    HomeRun::TearDown();
    // The server goes only after the screens and the base teardown, so nothing they still do meets
    // a server already destroyed.
    server.reset();
    engine::core::Settings::reset();
}

std::shared_ptr<zumora::SplashScreenMediator> ParentsRun::home() const {
    return facade->retrieveMediator<zumora::SplashScreenMediator>(zumora::SplashScreenMediator::NAME);
}

// Null covers three cases: no home screen, no overlay, or an overlay of another kind, which the
// cast turns down.
std::shared_ptr<zumora::ParentGate> ParentsRun::gate() const {
    auto h = home();
    return h ? std::dynamic_pointer_cast<zumora::ParentGate>(h->openOverlay()) : nullptr;
}

std::shared_ptr<zumora::FeedbackPopup> ParentsRun::feedback() const {
    auto h = home();
    return h ? std::dynamic_pointer_cast<zumora::FeedbackPopup>(h->openOverlay()) : nullptr;
}

std::shared_ptr<zumora::ParentView> ParentsRun::parentsArea() const {
    auto area = facade->retrieveMediator<zumora::ParentScreenMediator>(zumora::ParentScreenMediator::NAME);
    return area ? area->parentView() : nullptr;
}

std::shared_ptr<zumora::SettingScreenMediator> ParentsRun::settings() const {
    return facade->retrieveMediator<zumora::SettingScreenMediator>(zumora::SettingScreenMediator::NAME);
}

// The home screen must be registered for the callers that read its buttons. A failed ASSERT leaves
// only this function and the caller runs on, which is why enterDigits looks for the gate again.
void ParentsRun::openGate(const std::shared_ptr<engine::display::DisplayObject>& button) {
    tapOn(button, 300);  // the parents' button pops first
    ASSERT_TRUE(gate());
    settle(zumora::ParentGate::SLIDE_SECONDS * 1000 + 50);
}

void ParentsRun::enterDigits(const std::string& digits) {
    // Looked up once and held, so the keys stay valid even if a tap makes the home screen let go
    // of the gate.
    auto g = gate();
    ASSERT_TRUE(g);
    // The character's distance from '0' is the key's index, so "1975" taps keys 1, 9, 7 and 5.
    // Text other than digits would index outside the keys.
    for (char d : digits) tapOn(g->keys[std::size_t(d - '0')], 20);
}

void ParentsRun::openParentsArea() {
    openGate(home()->view()->parentBtn);
    enterDigits("1975");
    settle(zumora::ParentGate::SLIDE_SECONDS * 1000 + 1000);  // the slide out, then the fade
    ASSERT_TRUE(parentsArea());
}

void ParentsRun::openFeedback() {
    openGate(home()->view()->feedbackBtn);
    enterDigits("1975");
    // Two slides follow each other: the gate leaves first, and only then is the form looked for
    // and given its own time to come in.
    settle(zumora::ParentGate::SLIDE_SECONDS * 1000 + 50);
    ASSERT_TRUE(feedback());
    settle(zumora::FeedbackPopup::SLIDE_SECONDS * 1000 + 50);
}

void ParentsRun::openSettings() {
    tapOn(home()->view()->settingsBtn, 300);
    ASSERT_TRUE(settings());
    settle(zumora::SettingView::SLIDE_SECONDS * 1000 + 50);
    ASSERT_TRUE(settings()->settingView()->arrived());
}

void ParentsRun::settleNetwork() {
    network.settle([this] { runner->frame(); });
}

std::vector<zumora::fakes::LoopbackServer::Seen> ParentsRun::posts(const std::string& path) const {
    std::vector<zumora::fakes::LoopbackServer::Seen> out;
    for (const auto& seen : server->seen())
        if (seen.path == path) out.push_back(seen);
    return out;
}

const engine::device::LocalSessionAnalytics& ParentsRun::analytics() const {
    // A cast to a reference throws std::bad_cast when another kind of analytics is installed, so a
    // test fails here and not on a null.
    return dynamic_cast<const engine::device::LocalSessionAnalytics&>(engine::device::SessionAnalytics::current());
}

std::vector<std::string> ParentsRun::recordingHolds(std::size_t from) const {
    std::vector<std::string> held;
    const auto& calls = analytics().journal().calls();
    // The start counts all journal calls, not just holds: with "pause", another call and "resume",
    // from 1 gives only "resume". A start past the end gives an empty list.
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].operation == "pause" || calls[i].operation == "resume") held.push_back(calls[i].operation);
    return held;
}

}  // namespace hometest
