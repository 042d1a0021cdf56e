/*
 * Carries HTTP exchanges over libcurl's multi interface on the calling thread, with no thread of
 * its own. start() turns an exchange into an easy handle, hands it to the multi handle and files
 * it under the caller's id. Bytes move and replies are collected when poll() runs, and wait() only
 * sleeps until a socket has something to do. The state of one exchange sits in a heap object that
 * curl refers to by raw pointer, so that object has to stay put until its easy handle has left the
 * multi handle.
 */
#include <curl/curl.h>

#include <chrono>
#include <map>

#include "engine/net/HttpTransport.h"

namespace engine::net {
namespace {

// Connections open at once; further exchanges wait their turn in curl's own queue.
constexpr long MAX_CONNECTIONS = 8;

void initCurlOnce() {
    // A function-local static is initialised once, even with several callers, so later transports
    // skip the global setup.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

class CurlTransport final : public HttpTransport {
public:
    CurlTransport() {
        initCurlOnce();
        openMulti();
    }
    // Easy handles are detached first, then cleaned up by clearing the map, and the multi handle
    // goes last: curl asks for this order.
    ~CurlTransport() override {
        for (auto& [id, t] : transfers) curl_multi_remove_handle(multi, t->easy);
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    double nowMs() const override {
        using namespace std::chrono;
        // The steady clock does not jump when the system time is changed, so deadlines computed
        // from it hold.
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }

    std::string start(Id id, const HttpExchange& exchange) override {
        if (!multi) return "no network layer";
        // Until it is moved into the map, this pointer owns everything made below, so an early
        // return frees the easy handle and the header list.
        auto t = std::make_unique<Transfer>();
        t->maxBytes = exchange.maxReplyBytes;
        t->easy = curl_easy_init();
        if (!t->easy) return "no network layer";
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, exchange.url.c_str());
        if (exchange.hasBody) {
            // The size has to be set before the copy: COPYPOSTFIELDS reads it to know how many
            // bytes to take, and would otherwise stop at the first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, exchange.body.c_str());
            if (!exchange.contentType.empty())
                t->headers = curl_slist_append(t->headers, ("Content-Type: " + exchange.contentType).c_str());
        }
        // GET is curl's default and the body options above already select POST, so just these two
        // methods need their name set.
        if (exchange.method == "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        if (exchange.method == "DELETE") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
        for (const auto& [name, value] : exchange.headers)
            t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        // Curl does not copy the list, which is why the transfer keeps it and frees it after the
        // easy handle.
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, exchange.timeoutMs);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        if (!exchange.trustedCertificates.empty())
            curl_easy_setopt(e, CURLOPT_CAINFO, exchange.trustedCertificates.c_str());
        // Redirects are the client's to follow: each is checked against the first address.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        t->id = id;
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "cannot queue request";
        transfers[id] = std::move(t);
        return {};
    }

    void cancel(Id id) override {
        auto found = transfers.find(id);
        if (found == transfers.end()) return;
        curl_multi_remove_handle(multi, found->second->easy);
        transfers.erase(found);
    }

    // Does nothing while an exchange is out, since its easy handle is still attached to the multi
    // handle that would be destroyed.
    void dropConnections() override {
        if (!multi || !transfers.empty()) return;
        curl_multi_cleanup(multi);
        openMulti();
    }

    std::vector<Finished> poll() override {
        std::vector<Finished> done;
        if (!multi || transfers.empty()) return done;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!t) continue;
            done.push_back(Finished{t->id, t->result(msg->data.result)});
            transfers.erase(t->id);
        }
        return done;
    }

    void wait(int maxMs) override {
        if (!multi || transfers.empty()) return;
        curl_multi_poll(multi, nullptr, 0, maxMs, nullptr);
    }

private:
    struct Transfer {
        Id id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string reply;
        std::size_t maxBytes = 0;
        // Set by onData so that result() can name the length limit instead of curl's general write
        // error.
        bool overflow = false;
        char errorText[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
        // Curl calls this for each piece of the body. With a limit of 10 and 8 bytes held, a piece
        // of 4 would make 12, so nothing is appended and the transfer ends; a piece of 2 still
        // fits. A limit of 0 means none.
        static size_t onData(char* data, size_t size, size_t count, void* self) {
            auto* t = static_cast<Transfer*>(self);
            size_t bytes = size * count;
            if (t->maxBytes && t->reply.size() + bytes > t->maxBytes) {
                t->overflow = true;
                return 0;  // makes curl stop with a write error
            }
            t->reply.append(data, bytes);
            return bytes;
        }
        // Call it once per transfer and before its destructor: it moves the reply out and still
        // queries the easy handle.
        HttpExchangeResult result(CURLcode code) {
            HttpExchangeResult r;
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                r.status = static_cast<int>(status);
                r.body = std::move(reply);
                // The string belongs to the easy handle, so it is copied into the result; it stays
                // null when the reply is no redirect.
                char* target = nullptr;
                curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
                if (target) r.location = target;
            } else {
                // A reply that did not arrive whole is no reply: the caller may retry it later.
                r.error = overflow      ? std::string("reply too long")
                          : errorText[0] ? std::string(errorText)
                                         : std::string(curl_easy_strerror(code));
            }
            return r;
        }
    };

    // When curl gives no handle, multi stays null: start() then refuses each exchange, and poll()
    // and wait() return at once.
    void openMulti() {
        multi = curl_multi_init();
        // A burst of requests (a drained queue) shares a few connections instead of opening one
        // socket each.
        if (multi) {
            curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_CONNECTIONS);
            curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, MAX_CONNECTIONS);
        }
    }

    CURLM* multi = nullptr;
    // Held by pointer so that a transfer keeps its address, which curl has as write target, error
    // buffer and private data.
    std::map<Id, std::unique_ptr<Transfer>> transfers;
};

}  // namespace

std::shared_ptr<HttpTransport> makeCurlTransport() { return std::make_shared<CurlTransport>(); }

}  // namespace engine::net
