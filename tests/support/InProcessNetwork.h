#pragma once
#include <functional>
#include <memory>

#include "fakes/InProcessTransport.h"

namespace zumora::testing {

// The run's HTTP client on an in-process transport while this lives: requests reach the fake
// servers it serves without a socket, their replies and time limits on the run's clock.
class InProcessNetwork {
public:
    InProcessNetwork();
    ~InProcessNetwork();
    InProcessNetwork(const InProcessNetwork&) = delete;
    InProcessNetwork& operator=(const InProcessNetwork&) = delete;

    void serve(const fakes::LoopbackServer& server) { transport->serve(server); }
    fakes::InProcessTransport& wire() { return *transport; }

    // Polls the run's client as the frame loop does until no request is out; while the replies
    // out are still on their way, moves time on with step first (a frame, or the clock and the
    // tweens together). Gives up after maxSteps steps.
    void settle(const std::function<void()>& step, int maxSteps = 100000) const;

private:
    std::shared_ptr<fakes::InProcessTransport> transport = std::make_shared<fakes::InProcessTransport>();
};

}  // namespace zumora::testing
