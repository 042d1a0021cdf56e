#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace engine::net {
namespace {
constexpr const char* TRACE = "net";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool startsWith(const std::string& url, const char* scheme) { return lower(url.substr(0, 8)).rfind(scheme, 0) == 0; }

bool speaksHttp(const std::string& url) { return startsWith(url, "http://") || startsWith(url, "https://"); }

// "scheme://host:port" of an address, lower case, the port filled in; empty when it does not parse.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        origin = lower(std::string(scheme) + "://" + host + ":" + port);
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return origin;
}

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
}  // namespace

struct HttpClient::Transfer {
    Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Callback callback;
    std::string reply;
    bool overflow = false;
    bool isGet = false;
    int redirects = 0;
    // The address asked for first: every redirect must stay on its scheme, host and port.
    std::string origin;
    std::chrono::steady_clock::time_point deadline;
    // Why a redirect was not followed; the request then ends with this as its error.
    std::string refusedRedirect;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        if (t->reply.size() + bytes > MAX_REPLY_BYTES) {
            t->overflow = true;
            return 0;  // makes curl stop with a write error
        }
        t->reply.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() : task(loop::FramePhase::Network, [this] {
    poll();
    return pending() > 0;
}) {
    initCurlOnce();
    openMulti();
}

void HttpClient::openMulti() {
    multi = curl_multi_init();
    // A burst of requests (a drained queue) shares a few connections instead of opening one
    // socket each; the rest wait in curl's own queue.
    if (multi) {
        curl_multi_setopt(static_cast<CURLM*>(multi), CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_CONNECTIONS);
        curl_multi_setopt(static_cast<CURLM*>(multi), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_CONNECTIONS);
    }
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : transfers) curl_multi_remove_handle(static_cast<CURLM*>(multi), t->easy);
    transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

namespace {
[[maybe_unused]] const bool clientReset =
    core::RunState::add("engine http client", core::RunState::Depth::Engine, [] { HttpClient::shared().cancelAll(); });
}  // namespace

std::string HttpClient::encodeFields(const HttpRequest::Pairs& fields) {
    initCurlOnce();
    std::string out;
    auto escape = [&out](const std::string& text) {
        char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (e) out += e;
        curl_free(e);
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        escape(name);
        out += '=';
        escape(value);
    }
    return out;
}

HttpClient::Id HttpClient::send(HttpRequest request, Callback onComplete) {
    Id id = nextId++;
    task.wake();
    auto fail = [&](const std::string& why) {
        core::Trace::log(TRACE, "request not started: " + why);
        ready.push_back(Ready{id, std::move(onComplete), HttpResponse{0, {}, why}});
        return id;
    };
    std::string method = lower(request.method);
    if (method != "get" && method != "post" && method != "put" && method != "delete")
        return fail("unsupported method");
    if (!speaksHttp(request.url)) return fail("not an http or https address");
    if (!multi) return fail("no network layer");

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->callback = std::move(onComplete);
    t->easy = curl_easy_init();
    if (!t->easy) return fail("no network layer");
    CURL* e = t->easy;

    std::string url = request.url;
    std::string form = encodeFields(request.fields);
    if (method == "get" && !form.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + form;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    if (method == "post" || ((method == "put" || method == "delete") && !request.body.empty())) {
        const std::string& payload = request.body.empty() ? form : request.body;
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, payload.c_str());
        if (!request.body.empty() && !request.contentType.empty())
            t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    }
    if (method == "put") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    if (method == "delete") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
    for (const auto& [name, value] : request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    const long timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : DEFAULT_TIMEOUT_MS;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    t->isGet = method == "get";
    t->origin = originOf(url);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!trustedCertificates.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, trustedCertificates.c_str());
    // Redirects are followed here, not by curl, so each is checked against the first address.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    if (curl_multi_add_handle(static_cast<CURLM*>(multi), e) != CURLM_OK) return fail("cannot queue request");
    transfers.emplace(id, std::move(t));
    return id;
}

void HttpClient::cancel(Id id) {
    auto found = transfers.find(id);
    if (found != transfers.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), found->second->easy);
        transfers.erase(found);
    }
    ready.erase(std::remove_if(ready.begin(), ready.end(), [id](const Ready& r) { return r.id == id; }),
                ready.end());
    if (delivering) cancelledWhileDelivering.push_back(id);
}

void HttpClient::cancelAll() {
    std::vector<Id> ids;
    for (const auto& [id, t] : transfers) ids.push_back(id);
    for (const Ready& r : ready) ids.push_back(r.id);
    for (Id id : ids) cancel(id);
    trustedCertificates.clear();
    // The connections kept open for reuse go too: the next run starts with none, and no server
    // of the last one waits for an idle connection of ours to close.
    if (multi && transfers.empty()) {
        curl_multi_cleanup(static_cast<CURLM*>(multi));
        openMulti();
    }
}

bool HttpClient::followRedirect(Transfer& t, int code) {
    if (code != CURLE_OK || !t.isGet) return false;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!isRedirect(status)) return false;
    char* target = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target);
    const std::string next = target ? target : "";
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - std::chrono::steady_clock::now());
    if (next.empty()) t.refusedRedirect = "redirect without an address";
    else if (t.redirects >= MAX_REDIRECTS) t.refusedRedirect = "too many redirects";
    else if (t.origin.empty() || originOf(next) != t.origin) t.refusedRedirect = "redirect to another host or scheme not followed";
    else if (left.count() <= 0) t.refusedRedirect = "time limit reached while redirected";
    if (!t.refusedRedirect.empty()) {
        core::Trace::log(TRACE, t.refusedRedirect);
        return false;
    }
    ++t.redirects;
    t.reply.clear();
    curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    return curl_multi_add_handle(static_cast<CURLM*>(multi), t.easy) == CURLM_OK;
}

void HttpClient::finish(Transfer& t, int code) {
    HttpResponse response;
    if (!t.refusedRedirect.empty()) {
        response.error = t.refusedRedirect;
    } else if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(t.reply);
    } else {
        // A reply that did not arrive whole is no reply: the caller may retry it later.
        response.error = t.overflow ? std::string("reply too long")
                         : t.errorText[0] ? std::string(t.errorText)
                                          : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    }
    ready.push_back(Ready{t.id, std::move(t.callback), std::move(response)});
}

void HttpClient::poll() {
    if (multi && !transfers.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            curl_multi_remove_handle(static_cast<CURLM*>(multi), msg->easy_handle);
            if (!t) continue;
            Id id = t->id;
            const int result = msg->data.result;
            if (followRedirect(*t, result)) continue;
            finish(*t, result);
            transfers.erase(id);
        }
    }
    // Callbacks may send or cancel; they see a client that is already consistent.
    std::vector<Ready> due;
    due.swap(ready);
    delivering = true;
    for (auto& r : due) {
        if (!r.callback) continue;
        if (std::find(cancelledWhileDelivering.begin(), cancelledWhileDelivering.end(), r.id) !=
            cancelledWhileDelivering.end())
            continue;
        try {
            r.callback(r.response);
        } catch (const std::exception& e) {
            core::Trace::log(TRACE, std::string("reply handler failed: ") + e.what());
        } catch (...) {
            core::Trace::log(TRACE, "reply handler failed");
        }
    }
    delivering = false;
    cancelledWhileDelivering.clear();
}

void HttpClient::wait(int maxMs) {
    if (!ready.empty() || transfers.empty() || !multi) return;
    curl_multi_poll(static_cast<CURLM*>(multi), nullptr, 0, maxMs, nullptr);
}

std::size_t HttpClient::pending() const { return transfers.size() + ready.size(); }

}  // namespace engine::net
