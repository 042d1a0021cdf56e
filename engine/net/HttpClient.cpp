/*
 * Runs the game's HTTP requests from send() to callback without blocking. send() checks and
 * encodes a request and hands it to the transport; poll() collects what ended, sends permitted
 * redirects out again and queues the rest as completions. Failures to start join the same queue,
 * so callbacks are run from one place, the second half of poll(). A request is therefore either in
 * transfers, in ready, or in the batch being delivered, and cancel() has to cover all three.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/RunState.h"

namespace engine::net {
namespace {
constexpr const char* TRACE = "net";

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool startsWith(const std::string& url, const char* scheme) { return lower(url.substr(0, 8)).rfind(scheme, 0) == 0; }

bool speaksHttp(const std::string& url) { return startsWith(url, "http://") || startsWith(url, "https://"); }

// "scheme://host:port" of an address, lower case, the port filled in; empty when it does not parse.
std::string originOf(const std::string& url) {
    // A host written in capitals with scheme HTTPS and no port gives the lower-case scheme and
    // host followed by ":443", so it equals the same origin with the port spelled out.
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
    // curl_free accepts null, so the parts not reached after a failed step need no check.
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

// The address a redirect's target names, read against the address that was asked for (a
// target may be a bare path); empty when it does not parse.
std::string resolve(const std::string& base, const std::string& target) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string out;
    char* whole = nullptr;
    // Setting a URL on a handle that already holds one resolves it as a relative reference: with a
    // base path of /x/y, the target z becomes /x/z, while a whole address replaces the base.
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, target.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &whole, 0) == CURLUE_OK)
        out = whole;
    curl_free(whole);
    curl_url_cleanup(u);
    return out;
}
}  // namespace

// One request in flight, kept across its redirects: the id, callback, origin and deadline stay the
// same while the exchange's address and time limit change with each hop.
struct HttpClient::Transfer {
    Id id = 0;
    Callback callback;
    // What is on the wire now; a followed redirect sends it again to its target.
    HttpExchange exchange;
    bool isGet = false;
    int redirects = 0;
    // The address asked for first: every redirect must stay on its scheme, host and port.
    std::string origin;
    // When the request's limit runs out, on the transport's clock.
    double deadlineMs = 0;
    // Why a redirect was not followed; the request then ends with this as its error.
    std::string refusedRedirect;
};

// The task captures this, so the client must stay at its address; copying is deleted in the class.
// Its result tells whether anything is still pending after the poll.
HttpClient::HttpClient(std::shared_ptr<HttpTransport> given) : task(loop::FramePhase::Network, [this] {
    poll();
    return pending() > 0;
}) {
    initCurlOnce();
    useTransport(std::move(given));
}

void HttpClient::useTransport(std::shared_ptr<HttpTransport> given) {
    // Must come before the switch: the ids in transfers are known to the old transport alone. In
    // the constructor there is no transport yet, and cancelAll() allows for that.
    cancelAll();
    if (!given) {
        if (!real) real = makeCurlTransport();
        given = real;
    }
    transport = std::move(given);
}

HttpClient::~HttpClient() {
    // Outstanding exchanges are withdrawn from the transport, which may be shared and outlive this
    // client. Their callbacks do not run.
    for (auto& [id, t] : transfers) transport->cancel(id);
    transfers.clear();
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

namespace {
[[maybe_unused]] const bool clientReset =
    core::RunState::add("engine http client", core::RunState::Depth::Engine, [] { HttpClient::shared().useTransport(nullptr); });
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
        // After the first pair the text holds at least its '=', even for an empty name and value,
        // so a non-empty result is a reliable sign that a separator is due.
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
    // Queues the failure instead of calling back from inside send(), so the caller has the id
    // before its callback runs. It moves onComplete away, so it can be used once per call.
    auto fail = [&](const std::string& why) {
        core::Trace::log(TRACE, "request not started: " + why);
        ready.push_back(Ready{id, std::move(onComplete), HttpResponse{0, {}, why}});
        return id;
    };
    std::string method = lower(request.method);
    if (method != "get" && method != "post" && method != "put" && method != "delete")
        return fail("unsupported method");
    if (!speaksHttp(request.url)) return fail("not an http or https address");

    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->callback = std::move(onComplete);
    HttpExchange& x = t->exchange;
    x.method = method == "get" ? "GET" : method == "post" ? "POST" : method == "put" ? "PUT" : "DELETE";
    x.url = request.url;
    std::string form = encodeFields(request.fields);
    // A field a=b turns /list into /list?a=b, and /list?x=1 into /list?x=1&a=b.
    if (method == "get" && !form.empty()) x.url += (x.url.find('?') == std::string::npos ? "?" : "&") + form;
    // A POST has a body even when it is empty; the flag is what makes the transport send it as a
    // POST.
    if (method == "post" || ((method == "put" || method == "delete") && !request.body.empty())) {
        x.hasBody = true;
        x.body = request.body.empty() ? form : request.body;
        if (!request.body.empty()) x.contentType = request.contentType;
    }
    x.headers = request.headers;
    x.timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : DEFAULT_TIMEOUT_MS;
    x.maxReplyBytes = MAX_REPLY_BYTES;
    x.trustedCertificates = trustedCertificates;
    // The deadline covers all hops together: a limit of 30000 started at clock 5000 ends at 35000,
    // however many redirects come between.
    t->deadlineMs = transport->nowMs() + static_cast<double>(x.timeoutMs);
    t->isGet = method == "get";
    t->origin = originOf(x.url);
    const std::string refused = transport->start(id, x);
    if (!refused.empty()) {
        // The callback had already moved into the transfer; fail() takes it from onComplete, so it
        // goes back there first.
        onComplete = std::move(t->callback);
        return fail(refused);
    }
    transfers.emplace(id, std::move(t));
    return id;
}

void HttpClient::cancel(Id id) {
    auto found = transfers.find(id);
    if (found != transfers.end()) {
        transport->cancel(id);
        transfers.erase(found);
    }
    ready.erase(std::remove_if(ready.begin(), ready.end(), [id](const Ready& r) { return r.id == id; }),
                ready.end());
    // poll() has already swapped the current batch out of ready, so the erase above cannot reach
    // it; the id is noted for the delivery loop to skip.
    if (delivering) cancelledWhileDelivering.push_back(id);
}

void HttpClient::cancelAll() {
    // The ids are copied first because cancel() erases from both containers and would invalidate a
    // loop over them.
    std::vector<Id> ids;
    for (const auto& [id, t] : transfers) ids.push_back(id);
    for (const Ready& r : ready) ids.push_back(r.id);
    for (Id id : ids) cancel(id);
    trustedCertificates.clear();
    // The connections kept open for reuse go too: the next run starts with none, and no server
    // of the last one waits for an idle connection of ours to close.
    if (transport && transfers.empty()) transport->dropConnections();
}

bool HttpClient::followRedirect(Transfer& t, const HttpExchangeResult& result) {
    // Returning false with no refusal recorded means the result stands as it is: a failure, a
    // plain reply, or a redirect of something other than a GET.
    if (!result.error.empty() || !t.isGet || !isRedirect(result.status)) return false;
    const std::string next = result.location.empty() ? std::string() : resolve(t.exchange.url, result.location);
    const double left = t.deadlineMs - transport->nowMs();
    // The first reason that applies is kept. With MAX_REDIRECTS at 3, the third hop still goes
    // out, as the counter is 2 at this test, and a fourth is refused.
    if (next.empty()) t.refusedRedirect = "redirect without an address";
    else if (t.redirects >= MAX_REDIRECTS) t.refusedRedirect = "too many redirects";
    else if (t.origin.empty() || originOf(next) != t.origin) t.refusedRedirect = "redirect to another host or scheme not followed";
    else if (left < 1) t.refusedRedirect = "time limit reached while redirected";
    if (!t.refusedRedirect.empty()) {
        core::Trace::log(TRACE, t.refusedRedirect);
        return false;
    }
    ++t.redirects;
    t.exchange.url = next;
    // The fraction is dropped, so 1200.7 becomes 1200. The check for less than 1 above keeps this
    // from reaching 0, which curl takes as no limit at all.
    t.exchange.timeoutMs = static_cast<long>(left);
    // The same id is used again, so the caller's cancel() keeps working. If the transport refuses,
    // its reason becomes the request's error through finish().
    t.refusedRedirect = transport->start(t.id, t.exchange);
    return t.refusedRedirect.empty();
}

void HttpClient::finish(Transfer& t, HttpExchangeResult result) {
    HttpResponse response;
    // A refused redirect did bring a whole 3xx reply, but it is reported as a failure with status
    // 0, so its status and body are left out.
    if (!t.refusedRedirect.empty()) {
        response.error = t.refusedRedirect;
    } else if (result.error.empty()) {
        response.status = result.status;
        response.body = std::move(result.body);
    } else {
        // A reply that did not arrive whole is no reply: the caller may retry it later.
        response.error = std::move(result.error);
    }
    ready.push_back(Ready{t.id, std::move(t.callback), std::move(response)});
}

void HttpClient::poll() {
    if (!transfers.empty()) {
        for (HttpTransport::Finished& done : transport->poll()) {
            auto found = transfers.find(done.id);
            if (found == transfers.end()) continue;
            Transfer& t = *found->second;
            // A request that went out again keeps its entry in transfers and is not completed yet.
            if (followRedirect(t, done.result)) continue;
            finish(t, std::move(done.result));
            transfers.erase(found);
        }
    }
    // Callbacks may send or cancel; they see a client that is already consistent.
    std::vector<Ready> due;
    // Completions queued by callbacks, such as a send() that cannot start, land in the emptied
    // ready and wait for the next poll; the loop below runs over a list that does not change.
    due.swap(ready);
    delivering = true;
    for (auto& r : due) {
        if (!r.callback) continue;
        if (std::find(cancelledWhileDelivering.begin(), cancelledWhileDelivering.end(), r.id) !=
            cancelledWhileDelivering.end())
            continue;
        // An exception from one handler is logged and stops here, so the remaining callbacks still
        // run and delivering is reset.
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
    // With a completion already queued, waiting for sockets would only delay the poll() that
    // delivers it.
    if (!ready.empty() || transfers.empty()) return;
    transport->wait(maxMs);
}

std::size_t HttpClient::pending() const { return transfers.size() + ready.size(); }

}  // namespace engine::net
