#pragma once
#include <memory>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/device/SessionAnalytics.h"
#include "fakes/LoopbackServer.h"
#include "support/InProcessNetwork.h"
#include "screens/parents/ParentGate.h"
#include "screens/parents/FeedbackPopup.h"
#include "screens/parents/ParentScreenMediator.h"
#include "screens/settings/SettingScreenMediator.h"
#include "screens/home/SplashScreenMediator.h"

namespace hometest {

// The real start-up with the grown-ups' side: the gate, the feedback form, the parents' area and
// the settings panel, reached by taps from the home screen. The maker's subscribe and feedback
// services are a fake server in process; links opened outside are recorded instead.
class ParentsRun : public HomeRun {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<zumora::SplashScreenMediator> home() const;
    // The open gate or feedback form of the home screen, if any.
    std::shared_ptr<zumora::ParentGate> gate() const;
    std::shared_ptr<zumora::FeedbackPopup> feedback() const;
    std::shared_ptr<zumora::ParentView> parentsArea() const;
    std::shared_ptr<zumora::SettingScreenMediator> settings() const;
    // Taps the home button and waits until the gate has slid in.
    void openGate(const std::shared_ptr<engine::display::DisplayObject>& button);
    // Taps the gate's keys, one per digit of the text.
    void enterDigits(const std::string& digits);
    // Home -> the gate -> a year that passes -> the parents' area, once it stands.
    void openParentsArea();
    // Home -> the gate -> the feedback form, once it has slid in.
    void openFeedback();
    // Home -> the settings panel, once it has arrived.
    void openSettings();
    // Polls the network until every request has answered, running frames while a reply is still
    // on its way.
    void settleNetwork();
    // The requests the fake services saw on that path.
    std::vector<zumora::fakes::LoopbackServer::Seen> posts(const std::string& path) const;
    const engine::device::LocalSessionAnalytics& analytics() const;
    // The session recording's holds and continues ("pause", "resume") from the call numbered
    // from on.
    std::vector<std::string> recordingHolds(std::size_t from = 0) const;

    zumora::testing::InProcessNetwork network;
    std::unique_ptr<zumora::fakes::LoopbackServer> server;
    std::vector<std::string> opened;
};

}  // namespace hometest
