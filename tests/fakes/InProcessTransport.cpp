/*
 * Carries HTTP exchanges in memory: start runs the fake server's handler at once and files the
 * finished result with the time it is due, and poll hands out the results whose time has come.
 * Delays and time limits are thus only arithmetic on the current clock.
 */
#include "fakes/InProcessTransport.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace zumora::fakes {

using engine::net::HttpExchange;
using engine::net::HttpExchangeResult;

namespace {
// Assumed when a body comes without a type. The comparison is exact, so a type with a charset
// added leaves the body unparsed.
constexpr const char* FORM = "application/x-www-form-urlencoded";

// "http://host:port" and the rest ("/path?query") of an address.
std::pair<std::string, std::string> split(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t rest = scheme == std::string::npos ? std::string::npos : url.find_first_of("/?", scheme + 3);
    if (rest == std::string::npos) return {url, "/"};
    std::string target = url.substr(rest);
    if (target[0] == '?') target.insert(0, "/");
    return {url.substr(0, rest), target};
}
}  // namespace

void InProcessTransport::serve(const LoopbackServer& server) { servers[server.origin()] = server.inProcess(); }

double InProcessTransport::nowMs() const { return engine::core::Clock::current().nowMs(); }

// On refusal delayMs keeps the caller's 0, so the error is due at once. Each failing path returns
// before the status is set.
HttpExchangeResult InProcessTransport::answer(const HttpExchange& exchange, int& delayMs) const {
    HttpExchangeResult result;
    const auto [origin, target] = split(exchange.url);
    auto found = servers.find(origin);
    // Null both for an unknown address and for a server already destroyed. The locked pointer
    // keeps the handler alive during the call.
    auto server = found == servers.end() ? nullptr : found->second.lock();
    if (!server) {
        result.error = "Failed to connect to " + origin + ": Connection refused";
        return result;
    }
    httplib::Request req;
    req.method = exchange.method;
    req.target = target;
    const std::size_t query = target.find('?');
    req.path = target.substr(0, query);
    if (query != std::string::npos) httplib::detail::parse_query_text(target.substr(query + 1), req.params);
    for (const auto& [name, value] : exchange.headers) req.set_header(name, value);
    if (exchange.hasBody) {
        req.body = exchange.body;
        const std::string type = exchange.contentType.empty() ? FORM : exchange.contentType;
        req.set_header("Content-Type", type);
        // Form fields join the query's parameters in one collection.
        if (type == FORM) httplib::detail::parse_query_text(req.body, req.params);
    }
    req.remote_addr = "127.0.0.1";

    httplib::Response res;
    // The handler runs inside start, so its effects stand even if the exchange is later cancelled
    // or times out.
    delayMs = (*server)(req, res);
    result.location = res.get_header_value("Location");
    if (res.content_provider_) {
        // A reply written piece by piece: cut short when the writer stops before its announced length.
        std::string written;
        httplib::DataSink sink;
        sink.write = [&written](const char* data, std::size_t size) {
            written.append(data, size);
            return true;
        };
        sink.is_writable = [] { return true; };
        sink.done = [] {};
        // Asks for the rest from the current offset. A writer that reports success but adds
        // nothing also ends the loop, which would otherwise never finish.
        while (written.size() < res.content_length_) {
            const std::size_t before = written.size();
            if (!res.content_provider_(before, res.content_length_ - before, sink) || written.size() == before) break;
        }
        // With 100 bytes announced and 60 written, the error names 40 remaining.
        if (written.size() < res.content_length_) {
            result.error = "transfer closed with " + std::to_string(res.content_length_ - written.size()) +
                           " bytes remaining to read";
            return result;
        }
        res.body = std::move(written);
    }
    // A maxReplyBytes of 0 means no limit, and a body of exactly the limit passes.
    if (exchange.maxReplyBytes && res.body.size() > exchange.maxReplyBytes) {
        result.error = "reply too long";
        return result;
    }
    result.status = res.status;
    // As on the wire, these statuses carry no body whatever the handler wrote.
    const bool bodiless = res.status == 204 || res.status == 304 || (res.status >= 100 && res.status < 200);
    if (!bodiless) result.body = std::move(res.body);
    return result;
}

std::string InProcessTransport::start(Id id, const HttpExchange& exchange) {
    int delayMs = 0;
    HttpExchangeResult result = answer(exchange, delayMs);
    const double now = nowMs();
    double due = now + delayMs;
    const double limit = now + static_cast<double>(exchange.timeoutMs);
    // With a limit of 3000 ms, a delay of 2999 delivers the reply, while 3000 discards it whole
    // and leaves just the timeout error.
    if (due >= limit) {
        due = limit;
        result = HttpExchangeResult{};
        result.error = "Operation timed out after " + std::to_string(exchange.timeoutMs) + " milliseconds";
    }
    flights.push_back(Flight{id, due, std::move(result)});
    return {};
}

// An id that is not in flight removes nothing.
void InProcessTransport::cancel(Id id) {
    flights.erase(std::remove_if(flights.begin(), flights.end(), [id](const Flight& f) { return f.id == id; }),
                  flights.end());
}

std::vector<InProcessTransport::Finished> InProcessTransport::poll() {
    const double now = nowMs();
    std::vector<Flight> due;
    // Splits off what is due while the rest keep their order. At time 40, flights due at 30, 10
    // and 50 yield 10, then 30, and 50 stays.
    auto arrived = std::stable_partition(flights.begin(), flights.end(), [now](const Flight& f) { return f.dueMs > now; });
    due.assign(std::make_move_iterator(arrived), std::make_move_iterator(flights.end()));
    flights.erase(arrived, flights.end());
    // Stable, so replies due at the same moment arrive in the order they were started.
    std::stable_sort(due.begin(), due.end(), [](const Flight& a, const Flight& b) { return a.dueMs < b.dueMs; });
    std::vector<Finished> out;
    for (Flight& f : due) out.push_back(Finished{f.id, std::move(f.result)});
    return out;
}

bool InProcessTransport::dueNow() const {
    const double now = nowMs();
    // The exact opposite of poll's test for staying, so both agree at the very moment a reply
    // falls due.
    return std::any_of(flights.begin(), flights.end(), [now](const Flight& f) { return f.dueMs <= now; });
}

}  // namespace zumora::fakes
