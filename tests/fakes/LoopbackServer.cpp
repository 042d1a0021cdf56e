/*
 * Keeps one set of routes reachable in two ways. route() wraps each handler so that it records its
 * request, then gives it both to the cpp-httplib server and to a list kept here. After start() the
 * library answers on its own threads; in process, answer() searches that list on the caller's
 * thread. Handlers call pause() either way, and the answering flag decides whether it sleeps or
 * only adds up a delay. The mutex guards the recorded requests and the stopping flag, which stop()
 * raises to wake sleeping handlers before it joins the thread.
 */
#include "fakes/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace zumora::fakes {

namespace {
// Loopback hosts 127.0.x.y on port 1, one per server made in this process: nothing listens there.
std::string nextInProcessOrigin() {
    static int made = 0;
    const int n = made++;
    return "http://127.0." + std::to_string(n / 250 % 250) + "." + std::to_string(n % 250 + 1) + ":1";
}
}  // namespace

LoopbackServer::LoopbackServer() : server(std::make_unique<httplib::Server>()) {
    ownOrigin = nextInProcessOrigin();
    // The shared_ptr stays here and inProcess() hands out weak ones, so a holder can tell that the
    // server is gone before it calls into a dead this.
    answerInProcess =
        std::make_shared<const Answer>([this](httplib::Request& req, httplib::Response& res) { return answer(req, res); });
    // Small replies go out at once instead of waiting on the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    // No connection outlives its reply ("Connection: close" on each): an idle kept-alive one
    // would make stop() wait out the keep-alive time, seconds per test.
    server->set_keep_alive_max_count(1);
}

void LoopbackServer::keepConnectionsOpen() {
    server->set_keep_alive_max_count(CPPHTTPLIB_KEEPALIVE_MAX_COUNT);
    server->set_keep_alive_timeout(1);
}

LoopbackServer::~LoopbackServer() { stop(); }

LoopbackServer::Handler LoopbackServer::recording(Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(Seen{req.method, req.path, req.body, req.get_header_value("Content-Type"), req.params});
        }
        // The lock is released by now, because the handler may call pause(), which takes the same
        // non-recursive mutex.
        handler(req, res);
    };
}

// Any method other than "GET" is registered as a POST with the library, while the list keeps the
// name as given.
void LoopbackServer::route(const std::string& method, const std::string& path, Handler handler) {
    Handler recorded = recording(std::move(handler));
    if (method == "GET") server->Get(path, recorded);
    else server->Post(path, recorded);
    routes.push_back(Route{method, std::regex(path), std::move(recorded)});
}

void LoopbackServer::get(const std::string& path, Handler handler) { route("GET", path, std::move(handler)); }

void LoopbackServer::post(const std::string& path, Handler handler) { route("POST", path, std::move(handler)); }

int LoopbackServer::answer(httplib::Request& req, httplib::Response& res) {
    replyDelayMs = 0;
    answering = true;
    bool routed = false;
    for (const Route& r : routes) {
        // The first match in the order of adding wins, and the expression must cover the whole
        // path. The match also fills req.matches, from which handlers read their captures.
        if (r.method != req.method || !std::regex_match(req.path, req.matches, r.path)) continue;
        r.handler(req, res);
        routed = true;
        break;
    }
    answering = false;
    // An unrouted request gets 404 and is not recorded, as recording is part of the route's
    // handler. A status still at -1 means that the handler set none.
    if (!routed) res.status = 404;
    else if (res.status == -1) res.status = 200;
    return replyDelayMs;
}

void LoopbackServer::addStandardRoutes() {
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        std::string out = req.method + "\n";
        for (const auto& [name, value] : req.params) out += name + "=" + value + "\n";
        // The raw body is echoed only when no fields were parsed, so form fields do not appear
        // twice.
        if (req.params.empty() && !req.body.empty()) out += req.body;
        res.set_content(out, "text/plain");
    };
    get("/ok", echo);
    post("/ok", echo);
    auto status = [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("status " + std::string(req.matches[1]), "text/plain");
    };
    get(R"(/status/(\d+))", status);
    post(R"(/status/(\d+))", status);
    get(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        // The server thread waits, standing for a slow service; the test thread never does.
        if (pause(std::chrono::milliseconds(std::stoi(req.matches[1])))) res.set_content("late", "text/plain");
    });
    auto hop = [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        res.status = 302;
        // "/redirect/3" leads to "/redirect/2", "/redirect/1" and then "/ok": three redirects in
        // all.
        res.set_header("Location", left > 1 ? "/redirect/" + std::to_string(left - 1) : std::string("/ok"));
    };
    get(R"(/redirect/(\d+))", hop);
    post(R"(/redirect/(\d+))", hop);
    get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "http://127.0.0.1:" + std::to_string(unusedPort()) + "/ok");
    });
    get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0) sink.write("0123456789", 10);
            return offset == 0;  // false on the next call drops the connection
        });
    });
}

void LoopbackServer::start() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Cleared before serving, or after an earlier stop() each pause() would return false at
        // once.
        stopping = false;
    }
    boundPort = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop() that comes before the accept loop runs is lost and the join then waits for
    // ever, so hand the server out only once it is really listening.
    for (int i = 0; i < 5000 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool LoopbackServer::pause(std::chrono::milliseconds time) {
    if (answering) {
        // Several pauses in one handler add up: 100 and 250 make a reply of 350 ms.
        replyDelayMs += static_cast<int>(time.count());
        return true;
    }
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate ignores spurious wake-ups and catches a stop() made before the wait began. The
    // result is true only if the whole time went by.
    return !stopped.wait_for(lock, time, [this] { return stopping; });
}

// Handlers are woken before the join, which would otherwise last as long as the longest pause. A
// second call, or one without start(), finds no joinable thread and skips the join.
void LoopbackServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (server) server->stop();
    if (thread.joinable()) thread.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    // boundPort keeps its value after stop(), so the address stays the socket one from the first
    // start() on.
    return (boundPort ? "http://127.0.0.1:" + std::to_string(boundPort) : ownOrigin) + path;
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() const {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

int LoopbackServer::unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, getsockname() reads which one it was, and closing
    // the socket leaves nobody listening there.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace zumora::fakes
