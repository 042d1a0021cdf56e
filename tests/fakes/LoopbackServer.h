#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zumora::fakes {

// A real HTTP server on 127.0.0.1 and a free port, on its own thread, for tests that must
// prove the network layer against real sockets. Routes are added before start(); every
// request that reaches a route is recorded.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // What a route saw of one request.
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        httplib::Params params;  // query and form fields
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Adds a route (path may be a regular expression, as cpp-httplib takes it).
    void get(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler);
    // Adds the routes the engine's own tests use: "/ok" (200, echoes the fields as
    // name=value lines), "/status/(\d+)" (that status), "/slow/(\d+)" (replies after that
    // many ms), "/cut" (announces 1000 bytes, sends 10 and drops the connection),
    // "/redirect/(\d+)" (that many 302 hops on this server, then "/ok"), "/elsewhere" (a 302
    // to another port).
    void addStandardRoutes();
    // Lets one connection carry many requests, as a real service does (the tests of connection
    // reuse); call before start(). Otherwise every reply closes its connection.
    void keepConnectionsOpen();
    // Binds 127.0.0.1 on a free port and serves on a background thread.
    void start();
    // Stops serving and joins the thread (the destructor does it too).
    void stop();
    // Waits on the server thread as a slow service would, but only until stop(): a test that
    // is over never waits for a reply nobody reads. False when the server stopped meanwhile.
    bool pause(std::chrono::milliseconds time);
    // The port served.
    int port() const { return boundPort; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path) const;
    // Every request routed so far.
    std::vector<Seen> seen() const;
    // A loopback port that nothing listens on, for refused connections.
    static int unusedPort();

private:
    Handler recording(Handler handler);

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int boundPort = 0;
    mutable std::mutex mutex;
    std::vector<Seen> requests;
    std::condition_variable stopped;
    bool stopping = false;
};

}  // namespace zumora::fakes
