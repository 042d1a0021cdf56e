#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// One HTTP request as the game describes it: fields travel as the query of a GET and as a
// form-encoded body of a POST; a raw body (JSON) replaces the form when given.
struct HttpRequest {
    // Ordered name/value pairs (form fields, headers).
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // "GET", "POST", "PUT" or "DELETE" (any case).
    std::string method = "GET";
    // An http or https address.
    std::string url;
    // Form fields, URL-encoded by the client.
    Pairs fields;
    // A raw body; when not empty it is sent instead of the form fields, with contentType.
    std::string body;
    // Media type of the raw body, such as "application/json".
    std::string contentType;
    // Extra request headers.
    Pairs headers;
    // Time limit of the whole request in milliseconds; 0 means the client's default.
    long timeoutMs = 0;
};

// What came back. status is 0 when no complete reply arrived (refused, timed out, cut
// short, not started); error then says why.
struct HttpResponse {
    // The reply's HTTP status, or 0 when no whole reply came.
    int status = 0;
    // The reply text.
    std::string body;
    // Transport failure text; empty when a whole reply arrived.
    std::string error;
    // True for a whole reply with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace engine::net
