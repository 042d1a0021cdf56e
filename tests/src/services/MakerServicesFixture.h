#pragma once
// cpp-httplib's headers define macros (ADD among them) that clash with later headers: include
// this one after the game's own.
#include "NetServicesFixture.h"
#include "engine/net/HttpClient.h"
#include "fakes/MakerServices.h"

namespace zumora::testing {

// The maker's services on loopback for a whole suite: every test starts from their default
// answers, with the run's settings pointing at them.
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
    }
    // Polls as the frame loop would until every request has answered.
    static void settleNetwork() {
        auto& client = engine::net::HttpClient::shared();
        for (int i = 0; i < 1000 && client.pending() > 0; ++i) {
            client.wait(10);
            client.poll();
        }
    }
};

}  // namespace zumora::testing
