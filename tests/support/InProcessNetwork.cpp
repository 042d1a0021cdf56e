/*
 * Swaps the shared HTTP client's transport for an in-process one and back, and drives that client
 * until nothing is pending.
 */
#include "support/InProcessNetwork.h"

#include "engine/net/HttpClient.h"

namespace zumora::testing {

InProcessNetwork::InProcessNetwork() { engine::net::HttpClient::shared().useTransport(transport); }

InProcessNetwork::~InProcessNetwork() { engine::net::HttpClient::shared().useTransport(nullptr); }

void InProcessNetwork::settle(const std::function<void()>& step, int maxSteps) const {
    auto& client = engine::net::HttpClient::shared();
    client.poll();
    for (int i = 0; i < maxSteps && client.pending() > 0; ++i) {
        // Time stands still while something is due; such turns still count towards maxSteps.
        if (!transport->dueNow()) step();
        client.poll();
    }
}

}  // namespace zumora::testing
