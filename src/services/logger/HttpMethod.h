#pragma once

namespace zumora {

// The methods a queued logging request may carry, as the stored requests write them.
class HttpMethod {
public:
    HttpMethod() = delete;

    static constexpr const char* GET = "get";
    static constexpr const char* POST = "post";
    static constexpr const char* PUT = "put";
    static constexpr const char* DELETE = "delete";
};

}  // namespace zumora
