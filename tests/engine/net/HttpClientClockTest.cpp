#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/RunState.h"
#include "engine/net/HttpClient.h"
#include "fakes/InProcessTransport.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using zumora::fakes::InProcessTransport;
using zumora::fakes::LoopbackServer;

namespace {

// The client on the in-process transport: a request's time limit, also across the redirects it
// follows, is decided by the manual clock alone.
class HttpClientOnTheClock : public ::testing::Test {
protected:
    void SetUp() override {
        server.addStandardRoutes();
        // A hop that takes its time: "/slow-hop/MS" waits MS, then redirects to "/slow/MS".
        server.get(R"(/slow-hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            server.pause(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.status = 302;
            res.set_header("Location", "/slow/" + std::string(req.matches[1]));
        });
        wire->serve(server);
    }

    struct Outcome {
        HttpResponse response;
        double atMs = -1;  // when it came, on the clock
        int calls = 0;
    };
    // Sends, then moves the clock on a millisecond at a time, polling after each, until a second
    // past the reply; what came and when.
    Outcome run(const std::string& path, long timeoutMs) {
        Outcome out;
        HttpRequest request;
        request.url = server.url(path);
        request.timeoutMs = timeoutMs;
        client.send(request, [&](const HttpResponse& r) {
            out.response = r;
            out.atMs = clock->nowMs();
            ++out.calls;
        });
        for (int ms = 0; ms < 40000 && (out.calls == 0 || clock->nowMs() < out.atMs + 1000); ++ms) {
            client.poll();
            clock->advance(1);
        }
        return out;
    }

    std::shared_ptr<engine::core::ManualClock> clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scopedClock{clock};
    LoopbackServer server;
    std::shared_ptr<InProcessTransport> wire = std::make_shared<InProcessTransport>();
    HttpClient client{wire};
};

struct LimitCase {
    const char* label;
    std::string path;
    long timeoutMs;   // 0: the client's default
    double atMs;      // when the outcome comes
    int status;       // 0 for a timeout
};

class HttpLimit : public HttpClientOnTheClock, public ::testing::WithParamInterface<LimitCase> {};

// A reply a moment within the limit arrives; one that takes the whole limit or longer ends the
// request as a transport failure when the limit is up, and never arrives after.
TEST_P(HttpLimit, IsDecidedByTheClock) {
    const LimitCase& c = GetParam();
    const Outcome out = run(c.path, c.timeoutMs);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.atMs, c.atMs);
    EXPECT_EQ(out.response.status, c.status);
    EXPECT_EQ(out.response.error.empty(), c.status != 0) << out.response.error;
    EXPECT_EQ(client.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Http, HttpLimit,
    ::testing::Values(LimitCase{"PromptReply", "/ok", 150, 0, 200},
                      LimitCase{"JustWithinTheLimit", "/slow/149", 150, 149, 200},
                      LimitCase{"TakingTheWholeLimit", "/slow/150", 150, 150, 0},
                      LimitCase{"FarPastTheLimit", "/slow/1500", 150, 150, 0},
                      LimitCase{"WithinTheDefaultLimit", "/slow/29999", 0, 29999, 200},
                      LimitCase{"PastTheDefaultLimit", "/slow/45000", 0, HttpClient::DEFAULT_TIMEOUT_MS, 0},
                      // 60 ms to the hop, 60 ms to the page it names: 120 ms in all.
                      LimitCase{"RedirectedWithinTheLimit", "/slow-hop/60", 121, 120, 200},
                      LimitCase{"RedirectedPastTheLimit", "/slow-hop/60", 120, 120, 0},
                      LimitCase{"TheHopTakesTheWholeLimit", "/slow-hop/150", 150, 150, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// A request given no live server is refused at the next poll, without the clock moving.
TEST_F(HttpClientOnTheClock, AnAddressNoServerIsAtIsRefused) {
    const Outcome out = run("/ok", 150);
    ASSERT_EQ(out.response.status, 200);
    HttpRequest elsewhere;
    elsewhere.url = InProcessTransport::unserved("/ok");
    std::optional<HttpResponse> got;
    client.send(elsewhere, [&](const HttpResponse& r) { got = r; });
    client.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

// A reply cut off mid-way is no reply.
TEST_F(HttpClientOnTheClock, AReplyCutShortIsATransportFailure) {
    const Outcome out = run("/cut", 150);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.status, 0);
    EXPECT_FALSE(out.response.error.empty());
}

// The run's reset drops what is out on a given transport and puts back the real one.
TEST_F(HttpClientOnTheClock, TheRunsResetPutsBackTheRealTransport) {
    auto& shared = HttpClient::shared();
    shared.useTransport(wire);
    int calls = 0;
    HttpRequest request;
    request.url = server.url("/slow/100");
    shared.send(request, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(wire->inFlight(), 1u);
    engine::core::RunState::reset();
    EXPECT_EQ(wire->inFlight(), 0u);
    EXPECT_EQ(shared.pending(), 0u);
    const std::size_t seen = server.seen().size();
    const auto id = shared.send(request, [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(wire->inFlight(), 0u) << "the request went through the given transport after the reset";
    EXPECT_EQ(server.seen().size(), seen);
    shared.cancel(id);
    clock->advance(1000);
    shared.poll();
    EXPECT_EQ(calls, 0);
}

}  // namespace
