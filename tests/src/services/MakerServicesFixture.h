#pragma once
#include "NetServicesFixture.h"
#include "fakes/MakerServices.h"
#include "support/InProcessNetwork.h"

namespace zumora::testing {

// The maker's services in process for a whole suite: every test starts from their default
// answers, with the run's settings pointing at them and the run's client reaching them on the
// test's clock.
class MakerServicesTest : public NetServicesTest {
protected:
    static inline fakes::MakerServices* services = nullptr;
    static void SetUpTestSuite() { services = new fakes::MakerServices(); }
    static void TearDownTestSuite() {
        delete services;
        services = nullptr;
    }
    void SetUp() override {
        NetServicesTest::SetUp();
        services->reset();
        services->configureSettings();
        network.serve(services->server());
    }
    // Polls as the frame loop would until every request has answered, moving the game clock
    // and the tween clock on while a slow reply is still on its way.
    void settleNetwork() {
        network.settle([this] { advance(STEP_MS); });
    }
    // Polls as the frame loop would without moving any clock: what is due now arrives.
    static void pollNetwork() { engine::net::HttpClient::shared().poll(); }

    static inline constexpr double STEP_MS = 10;
    InProcessNetwork network;
};

}  // namespace zumora::testing
