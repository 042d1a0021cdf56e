#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine::net {

// One request on the wire, as the client has checked and encoded it: sent once, no redirect
// followed. Following redirects, and which of them may be followed, is the client's.
struct HttpExchange {
    // "GET", "POST", "PUT" or "DELETE".
    std::string method = "GET";
    // An http or https address, the query of a GET already on it.
    std::string url;
    // Sent as the request's body when hasBody: the encoded form, or the raw body.
    std::string body;
    bool hasBody = false;
    // Media type of a raw body; empty for a form body (sent as a form).
    std::string contentType;
    HttpRequest::Pairs headers;
    // Time left of the request's limit, on the transport's clock: past it the exchange ends as
    // failed.
    long timeoutMs = 0;
    // Replies longer than this end as failed ("reply too long").
    std::size_t maxReplyBytes = 0;
    // A PEM file of the authorities to verify servers against; empty for the system's.
    std::string trustedCertificates;
};

// How one exchange ended.
struct HttpExchangeResult {
    // The reply's status, or 0 when no whole reply came (error then says why).
    int status = 0;
    std::string body;
    // The reply's redirect target (its Location), as sent: a whole address or a path.
    std::string location;
    std::string error;
};

// What carries the client's requests: libcurl for the game, something in process for tests.
// Everything runs on the game thread: an exchange ends only inside poll().
class HttpTransport {
public:
    using Id = std::uint64_t;
    struct Finished {
        Id id;
        HttpExchangeResult result;
    };

    virtual ~HttpTransport() = default;
    // Milliseconds on the clock the transport's time limits run on.
    virtual double nowMs() const = 0;
    // Starts an exchange under the client's id. Empty when it is out, else why it is not.
    virtual std::string start(Id id, const HttpExchange& exchange) = 0;
    // Drops an exchange: it never shows up in poll(). Nothing when it is not out.
    virtual void cancel(Id id) = 0;
    // Closes the connections kept open for reuse (nothing is out).
    virtual void dropConnections() = 0;
    // Moves the exchanges on and hands back those that ended.
    virtual std::vector<Finished> poll() = 0;
    // Waits up to maxMs for activity; at once when it has nothing to wait for.
    virtual void wait(int maxMs) = 0;
};

// The game's transport: libcurl's multi interface, wall time, TLS verified.
std::shared_ptr<HttpTransport> makeCurlTransport();

}  // namespace engine::net
