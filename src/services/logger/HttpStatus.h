#pragma once

namespace zumora {

// The HTTP statuses the event-logging queue tells apart, and how it reads them.
class HttpStatus {
public:
    HttpStatus() = delete;

    static constexpr int UNKNOWN = 0;
    static constexpr int OK = 200;
    static constexpr int ACCEPTED = 202;
    static constexpr int NO_CONTENT = 204;
    static constexpr int NOT_MODIFIED = 304;
    static constexpr int BAD_REQUEST = 400;
    static constexpr int FORBIDDEN = 403;
    static constexpr int NOT_FOUND = 404;
    static constexpr int PRECONDITION_FAILED = 412;
    static constexpr int TOO_MANY_REQUESTS = 429;
    static constexpr int INTERNAL_SERVER_ERROR = 500;
    static constexpr int NOT_IMPLEMENTED = 501;
    static constexpr int SERVICE_UNAVAILABLE = 503;

    // A reply of some kind that is no error.
    static constexpr bool isSuccess(int status) { return status > 0 && status < 400; }
    // No reply (offline) or a server that asks to come back later: the request is kept.
    static constexpr bool isTransientError(int status) { return status == UNKNOWN || status == SERVICE_UNAVAILABLE; }
};

}  // namespace zumora
