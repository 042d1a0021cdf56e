#include "services/requests/JSONHelper.h"

#include <memory>

#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "services/requests/RequestOverlay.h"

namespace zumora {

namespace {

// The loading overlay of a request made with the loader flag, when the run was given one.
void overlay(bool visible) {
    if (RequestOverlay* shown = RequestOverlay::current()) shown->show(visible);
}

// One request on its way: its callbacks and whether it is over. The HTTP client holds it with
// the reply's callback; the asker's scope reaches it weakly, so once the reply has been
// delivered the end of that scope finds nothing to undo.
struct Pending {
    JSONHelper::ResultCallback callBack;
    JSONHelper::ErrorCallback errorCallBack;
    bool loaderFlag = false;
    // Over once the reply came or the asker's scope ended, whichever is first: the overlay
    // comes down once.
    bool over = false;

    // The reply: the overlay comes down, then the callback of its kind runs.
    void reply(const engine::net::HttpResponse& response) {
        if (over) return;
        over = true;
        if (loaderFlag) overlay(false);
        // Only a 2xx reply carries an answer; an error page may say anything in its body.
        if (!response.ok()) {
            engine::core::Trace::log("network", "request failed: " + (response.status == 0
                                                                       ? response.error
                                                                       : "HTTP status " + std::to_string(response.status)));
            if (errorCallBack) errorCallBack();
            return;
        }
        if (callBack) callBack(response.body.empty() ? std::nullopt : JSONHelper::parse(response.body));
    }
    // The asker's scope ended first: the request is dropped and its overlay taken down.
    void drop(engine::net::HttpClient::Id id) {
        if (over) return;
        over = true;
        engine::net::HttpClient::shared().cancel(id);
        if (loaderFlag) overlay(false);
    }
};

}  // namespace

bool JSONHelper::nestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> JSONHelper::parse(const std::string& text) {
    if (!nestsWithin(text)) {
        engine::core::Trace::log("network", "reply refused: nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string JSONHelper::fieldText(const nlohmann::json& value) {
    // dump() would put quotes around a text, so strings are taken raw; 12 and [1,2] go through
    // dump() unchanged.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

std::uint64_t JSONHelper::loadJSONData(const std::string& address, const std::string& method,
                                       const std::optional<nlohmann::json>& fields, ResultCallback callBack,
                                       bool loaderFlag, ErrorCallback errorCallBack, long timeoutMs) {
    engine::net::HttpRequest request;
    request.method = method;
    request.url = address;
    request.timeoutMs = timeoutMs;
    if (fields && fields->is_object())
        for (const auto& [name, value] : fields->items()) request.fields.emplace_back(name, fieldText(value));
    if (loaderFlag) overlay(true);
    const engine::anim::OwnerRef owner = callBack.owner().isSet() ? callBack.owner() : errorCallBack.owner();
    auto pending = std::make_shared<Pending>(Pending{std::move(callBack), std::move(errorCallBack), loaderFlag});
    auto id = engine::net::HttpClient::shared().send(
        std::move(request), [pending](const engine::net::HttpResponse& response) { pending->reply(response); });
    owner.onEnd([id, weak = std::weak_ptr<Pending>(pending)] {
        if (auto open = weak.lock()) open->drop(id);
    }, pending);
    return id;
}

}  // namespace zumora
