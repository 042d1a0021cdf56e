#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameTask.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace engine::net {

// HTTP for the game: requests run in the background of the one thread and complete only inside
// poll(), which runs once per frame on the run's frame loop while requests are out, so every
// callback runs on the game thread between frames. Only http and https are spoken. The wire is
// a transport: libcurl's multi interface (TLS certificates and host names always verified) unless
// a test gives one in process; a request's time limit runs on the transport's clock.
//
// Redirects: a GET follows at most MAX_REDIRECTS of them, each to the same scheme, host and
// port; one it may not follow ends as a transport failure. Every other request gets its 3xx as
// its reply: re-sent elsewhere (or as a GET) it would lose or leak its body.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Id = std::uint64_t;

    // Time limit of a request that names none.
    static inline constexpr long DEFAULT_TIMEOUT_MS = 30000;
    // Replies longer than this are cut off and reported as failures.
    static inline constexpr std::size_t MAX_REPLY_BYTES = 32u << 20;
    // Redirects a GET follows before it ends as a failure.
    static inline constexpr int MAX_REDIRECTS = 3;

    // A client on that transport; null for the real one.
    explicit HttpClient(std::shared_ptr<HttpTransport> transport = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The run's client, the one the frame loop polls.
    static HttpClient& shared();

    // Starts a request; its callback runs from a later poll(), exactly once, also when the
    // request could not be started. Returns an id for cancel().
    Id send(HttpRequest request, Callback onComplete);
    // Drops a request; its callback never runs. Nothing when it already completed.
    void cancel(Id id);
    // Drops every request and every connection kept open for reuse, and goes back to the
    // system's certificate authorities.
    void cancelAll();
    // Drops every request, then sends the later ones through that transport; null puts back the
    // real one. The run's reset puts back the real one.
    void useTransport(std::shared_ptr<HttpTransport> transport);
    // Moves transfers on and runs the callbacks of those that finished; the frame loop calls it
    // once per frame while requests are out (tests may call it themselves).
    void poll();
    // Waits up to maxMs for socket activity (tools, tests and benchmarks; the game never
    // blocks). Returns at once when nothing is in flight.
    void wait(int maxMs);
    // Requests started and not yet delivered.
    std::size_t pending() const;
    // A PEM file of the certificate authorities to verify servers against instead of the
    // system's (a private test stand); empty for the system's. Applies to later requests.
    void setTrustedCertificates(std::string pemFile) { trustedCertificates = std::move(pemFile); }

    // The fields as "a=1&b=x%20y", each name and value URL-encoded.
    static std::string encodeFields(const HttpRequest::Pairs& fields);

private:
    struct Transfer;
    void finish(Transfer& transfer, HttpExchangeResult result);
    // Sends a finished GET on to the address of its redirect when it may follow it; true
    // when it is out again.
    bool followRedirect(Transfer& transfer, const HttpExchangeResult& result);

    std::shared_ptr<HttpTransport> transport;
    // The real transport, made when first used and kept for its connections.
    std::shared_ptr<HttpTransport> real;
    Id nextId = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers;
    // Completions waiting for the next poll (failures to start, finished transfers).
    struct Ready {
        Id id;
        Callback callback;
        HttpResponse response;
    };
    std::vector<Ready> ready;
    // Ids cancelled while poll() is handing out callbacks, so theirs are skipped too.
    std::vector<Id> cancelledWhileDelivering;
    bool delivering = false;
    std::string trustedCertificates;
    loop::FrameTask task;
};

}  // namespace engine::net
