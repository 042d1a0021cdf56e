#pragma once
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/anim/OwnedCall.h"
#include <optional>
#include <string>
#include <string_view>

namespace zumora {

// The one-shot request to the maker's servers: form fields out, a JSON reply in. Replies are
// outside text, so parsing never throws and a body that is empty or does not parse reaches
// the caller as no value.
class JSONHelper {
public:
    // Gets the parsed reply, or nothing when the body was empty or did not parse. Both callbacks
    // carry their owner (the asking screen's scope, or the object held by shared_ptr that asked).
    using ResultCallback = engine::anim::OwnedCall<void(const std::optional<nlohmann::json>& reply)>;
    using ErrorCallback = engine::anim::OwnedCall<void()>;

    // Nesting of arrays and records a reply may have: far above what any real list needs, and
    // low enough that writing the value out again (a recursive walk) cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 64;

    // The JSON value of a text, or nothing when it does not parse or nests deeper than
    // MAX_DEPTH (refused whole, before any of it is built).
    static std::optional<nlohmann::json> parse(const std::string& text);
    // True when no array or record of the text lies more than maxDepth levels deep (brackets
    // inside strings do not count); says nothing of whether the text is JSON.
    static bool nestsWithin(std::string_view text, int maxDepth = MAX_DEPTH);

    // Sends the request: fields (a flat record; each value travels as its text) go as the query
    // of a GET and as the form body of a POST. A 2xx reply goes to callBack; a reply with any
    // other status and a transport failure (also a request that could not start) go to
    // errorCallBack, whatever the body says.
    // With loaderFlag the shared loading overlay stands while the request is out. timeoutMs 0
    // keeps the HTTP client's own limit. Returns the HTTP client's id of the request. When the
    // owner of the callbacks ends its scope first, the request is cancelled (and its overlay
    // taken down); once the owner is gone in any other way, the reply reaches no one.
    static std::uint64_t loadJSONData(const std::string& address, const std::string& method,
                                      const std::optional<nlohmann::json>& fields, ResultCallback callBack,
                                      bool loaderFlag, ErrorCallback errorCallBack, long timeoutMs = 0);

    // A field value as the text it travels as: texts as they are, numbers in their shortest
    // form, true/false, null as the empty text, records and lists as their JSON text.
    static std::string fieldText(const nlohmann::json& value);
};

}  // namespace zumora
