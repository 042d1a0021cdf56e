/*
 * Drives the HTTP client end to end against a loopback server in the same process and checks what
 * reaches the caller as status, body and error text. Completions are delivered from a poll, so a
 * test sends, then alternates wait and poll for a bounded number of frames until its callback has
 * stored something. The fixture shares one server across its tests but has a new client for each,
 * so a count of requests the server has seen means something only against a count taken earlier in
 * the same test. The last tests hand the polling to a frame loop and check the task type that
 * schedules work on one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "fakes/LoopbackServer.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using zumora::fakes::LoopbackServer;

namespace {

// googletest builds a new fixture object for each test, and with it a new client, while the static
// server stays up for the whole suite and its record of seen requests keeps growing.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new LoopbackServer();
        // The routes are in place before the server starts, so the first request already finds
        // them.
        server->addStandardRoutes();
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // Polls as the frame loop would, waiting on the sockets in between, until the reply came.
    HttpResponse run(HttpRequest request) {
        std::optional<HttpResponse> got;
        client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
        // The bound on frames turns a reply that never comes into a failed expectation instead of
        // a hang.
        for (int frame = 0; !got && frame < 2000; ++frame) {
            client.wait(10);
            client.poll();
        }
        EXPECT_TRUE(got.has_value()) << "no completion";
        // EXPECT is used above because ASSERT cannot return from a function with a result; the
        // empty response lets the caller's own checks run on.
        return got.value_or(HttpResponse{});
    }
    // Works only once the suite's server exists, since the URL is built from it. The method stays
    // at the request's default, which the server echoes as GET further down.
    static HttpRequest get(const std::string& path, long timeoutMs = 5000) {
        HttpRequest r;
        r.url = server->url(path);
        r.timeoutMs = timeoutMs;
        return r;
    }

    static LoopbackServer* server;
    HttpClient client;
};
LoopbackServer* HttpClientTest::server = nullptr;

// One request and its expected outcome. Failure has two forms: a 404 is not ok but still a proper
// reply with empty error text, while a transport error has text and, in the rows below, status 0.
struct StatusCase {
    const char* label;
    std::string path;
    long timeoutMs;
    int status;
    bool ok;
    bool transportError;
};

class HttpOutcome : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpOutcome, ReachesTheCallerAsStatusTextAndError) {
    const StatusCase& c = GetParam();
    HttpResponse r = run(get(c.path, c.timeoutMs));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ok(), c.ok);
    // Checks whether there is error text, not its wording, and prints the text on a mismatch.
    EXPECT_EQ(!r.error.empty(), c.transportError) << r.error;
}

// The redirect rows mark both sides of the limit: three hops are followed to a 200, and a fourth
// gives status 0 with error text, not the last redirect's own status. The 150 ms row asks for a
// far slower route, so the limit has to end it.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpOutcome,
    ::testing::Values(StatusCase{"Success", "/ok", 5000, 200, true, false},
                      StatusCase{"NotFound", "/status/404", 5000, 404, false, false},
                      StatusCase{"ServerError", "/status/500", 5000, 500, false, false},
                      StatusCase{"Unavailable", "/status/503", 5000, 503, false, false},
                      StatusCase{"UnknownRoute", "/nothing-here", 5000, 404, false, false},
                      // curl is given the limit: a server that never answers does not hold the
                      // request (the limits themselves are proven on the manual clock).
                      StatusCase{"NoReplyBeforeTheLimit", "/slow/600000", 150, 0, false, true},
                      StatusCase{"CutShort", "/cut", 5000, 0, false, true},
                      StatusCase{"RedirectsWithinTheLimit", "/redirect/3", 5000, 200, true, false},
                      StatusCase{"OneRedirectTooMany", "/redirect/4", 5000, 0, false, true},
                      StatusCase{"RedirectToAnotherPort", "/elsewhere", 5000, 0, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A POST gets its redirect as its reply: followed, it would be re-sent without its body.
TEST_F(HttpClientTest, APostFollowsNoRedirect) {
    HttpRequest r = get("/redirect/1");
    r.method = "POST";
    r.fields = {{"a", "1"}};
    // The server is shared, so earlier tests have already left requests in its record. With 5
    // before, 6 are expected after; a followed redirect would make it 7.
    const std::size_t before = server->seen().size();
    HttpResponse reply = run(r);
    EXPECT_EQ(reply.status, 302);
    EXPECT_FALSE(reply.ok());
    EXPECT_TRUE(reply.error.empty());
    EXPECT_EQ(server->seen().size(), before + 1);
}

// The run's reset leaves no connection open: a kept one would tie the next run to a server of
// the last, and that server's stop would wait for it to go idle.
TEST(HttpConnectionsTest, ARequestReusesItsConnectionUntilTheRunsReset) {
    LoopbackServer keeping;
    keeping.keepConnectionsOpen();
    // The body is the client's port as the server sees it. A TCP connection keeps that port for
    // its whole life, so equal bodies from two requests mean one connection.
    keeping.get("/port", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    keeping.start();
    // Declared after the server and therefore destroyed before it.
    HttpClient client;
    auto clientPort = [&] {
        std::optional<HttpResponse> got;
        HttpRequest r;
        r.url = keeping.url("/port");
        r.timeoutMs = 5000;
        client.send(r, [&](const HttpResponse& reply) { got = reply; });
        for (int frame = 0; !got && frame < 2000; ++frame) {
            client.wait(10);
            client.poll();
        }
        EXPECT_TRUE(got && got->ok());
        // Two missing replies would both be empty and compare equal, so the expectation above has
        // to catch that case.
        return got ? got->body : std::string();
    };
    const std::string first = clientPort();
    EXPECT_EQ(clientPort(), first) << "the second request opened a connection of its own";
    client.cancelAll();
    EXPECT_NE(clientPort(), first) << "the reset kept the connection";
}

TEST_F(HttpClientTest, RefusedConnectionIsStatusZeroWithText) {
    HttpRequest r;
    // Nothing listens on this port, so the failure comes from connecting and not from a reply.
    r.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/ok";
    HttpResponse reply = run(r);
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.error.empty());
}

TEST_F(HttpClientTest, FormFieldsAreUrlEncodedForGetAndPost) {
    // Holds the separators of a form body as well as a space, a plus, URL delimiters and a
    // non-ASCII letter. Sent raw, its & would split the value into two fields.
    const std::string awkward = "a&b=c d+é/?#";
    HttpRequest g = get("/ok");
    g.fields = {{"pid", "7"}, {"json", awkward}};
    // The echo lists fields by name, so json comes before pid although it was given second.
    EXPECT_EQ(run(g).body, "GET\njson=" + awkward + "\npid=7\n");

    HttpRequest p = get("/ok");
    p.method = "POST";
    p.fields = {{"data_arr", "[{\"x\":1}]"}, {"tname", awkward}};
    HttpResponse reply = run(p);
    EXPECT_EQ(reply.body, "POST\ndata_arr=[{\"x\":1}]\ntname=" + awkward + "\n");
    EXPECT_EQ(server->seen().back().contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, RawJsonBodyTravelsWithItsContentType) {
    HttpRequest p = get("/ok");
    // Given in lower case, the method must still arrive as POST, and the body must arrive
    // unchanged.
    p.method = "post";
    p.body = R"({"method":"post"})";
    p.contentType = "application/json";
    EXPECT_EQ(run(p).body, "POST\n{\"method\":\"post\"}");
    EXPECT_EQ(server->seen().back().contentType, "application/json");
}

TEST_F(HttpClientTest, RequestsThatCannotStartStillCompleteOnALaterPoll) {
    engine::core::TraceCapture trace;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "javascript:alert(1)"}) {
        bool called = false;
        HttpRequest r;
        r.url = url;
        client.send(r, [&](const HttpResponse& reply) {
            called = true;
            EXPECT_EQ(reply.status, 0);
            EXPECT_FALSE(reply.error.empty());
        });
        // A caller can rely on send returning before its callback runs, even when the request
        // fails at once. The failure is then due on the very next poll, with no wait.
        EXPECT_FALSE(called) << "completions only arrive from poll";
        client.poll();
        EXPECT_TRUE(called) << url;
    }
    // The trace must not repeat the path of a refused URL.
    EXPECT_FALSE(trace.contains("passwd"));
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    int calls = 0;
    auto slow = client.send(get("/slow/200"), [&](const HttpResponse&) { ++calls; });
    client.cancel(slow);
    // This URL cannot start, so its failure is already waiting for the next poll; cancel has to
    // withdraw that completion too.
    HttpRequest bad;
    bad.url = "nope";
    auto failed = client.send(bad, [&](const HttpResponse&) { ++calls; });
    client.cancel(failed);
    EXPECT_EQ(client.pending(), 0u);
    // Without further polls a stray completion would have no chance to arrive, and the zero below
    // would prove nothing.
    run(get("/ok"));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    std::vector<int> statuses;
    client.send(get("/status/503"), [&](const HttpResponse& r) {
        statuses.push_back(r.status);
        // This send happens inside the poll that delivers the first reply, so the client must
        // accept a new request while it is handing out completions.
        client.send(get("/ok"), [&](const HttpResponse& again) { statuses.push_back(again.status); });
    });
    for (int frame = 0; statuses.size() < 2 && frame < 2000; ++frame) {
        client.wait(10);
        client.poll();
    }
    EXPECT_EQ(statuses, (std::vector<int>{503, 200}));
}

TEST_F(HttpClientTest, AThrowingReplyHandlerIsLoggedNotRaised) {
    engine::core::TraceCapture trace;
    client.send(get("/ok"), [](const HttpResponse&) { throw std::runtime_error("bad reply"); });
    // The handler throws and leaves no flag to wait for, so the loop watches the pending count,
    // which must drop although the handler failed.
    for (int frame = 0; client.pending() > 0 && frame < 2000; ++frame) {
        client.wait(10);
        EXPECT_NO_THROW(client.poll());
    }
    EXPECT_TRUE(trace.contains("bad reply"));
}

TEST(HttpFieldsTest, EncodeEscapesEverythingButUnreservedCharacters) {
    // A space becomes %20 and not a plus. In 1%262 the escape is %26 for the ampersand, followed
    // by the plain digit 2.
    EXPECT_EQ(HttpClient::encodeFields({{"a b", "1&2"}, {"k", "x=y/z~-._"}}), "a%20b=1%262&k=x%3Dy%2Fz~-._");
    EXPECT_EQ(HttpClient::encodeFields({}), "");
}

}  // namespace

#include "engine/loop/FrameLoop.h"
#include "engine/loop/FrameTask.h"

namespace {

TEST_F(HttpClientTest, TheRunsFrameLoopPollsWhileRequestsAreOut) {
    auto loop = std::make_shared<engine::loop::FrameLoop>();
    // The client was built with the fixture, before this loop was installed, so it has to find the
    // loop when it sends. The earlier loop is kept and put back at the end, so later tests do not
    // run on this one.
    auto previous = engine::loop::FrameLoop::install(loop);
    std::optional<int> status;
    client.send(get("/status/404"), [&](const HttpResponse& r) { status = r.status; });
    for (int frame = 0; !status && frame < 2000; ++frame) {
        client.wait(10);
        // Nothing here calls poll on the client; the reply has to come through the frame.
        loop->runFrame(16);
    }
    EXPECT_EQ(status, 404);
    engine::loop::FrameLoop::install(previous);
}

TEST(FrameTaskTest, RunsUntilDoneThenWakesAgainAlsoOnANewLoop) {
    // The step returns true while work is left: the first run takes 2 to 1 and asks for another
    // frame, the second reaches 0 and ends the task. Five frames therefore give two runs.
    int work = 2, runs = 0;
    engine::loop::FrameTask task(engine::loop::FramePhase::Network, [&] {
        ++runs;
        return --work > 0;
    });
    auto first = std::make_shared<engine::loop::FrameLoop>();
    auto previous = engine::loop::FrameLoop::install(first);
    task.wake();
    task.wake();  // already scheduled: one step only
    for (int i = 0; i < 5; ++i) first->runFrame(16);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(task.scheduled());

    work = 1;
    task.wake();
    EXPECT_TRUE(task.scheduled());
    // The loop goes away before the step ran: the next wake schedules on the new loop.
    auto second = std::make_shared<engine::loop::FrameLoop>();
    engine::loop::FrameLoop::install(second);
    // The test gives up its reference to the old loop while the task is still scheduled there; the
    // task must then report itself unscheduled, or the next wake would be taken for a repeat and
    // do nothing.
    first.reset();
    EXPECT_FALSE(task.scheduled());
    task.wake();
    second->runFrame(16);
    EXPECT_EQ(runs, 3);
    engine::loop::FrameLoop::install(previous);
}

}  // namespace
