#pragma once
#include "fakes/Httplib.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace zumora::fakes {

// A fake HTTP server, served one of two ways. Started, it is a real server on 127.0.0.1 and a
// free port, on its own thread, for the tests that prove the network layer against real
// sockets. Not started, an InProcessTransport serves its routes at its address without any
// socket, its replies on the run's clock: the way every test of the game's services and screens
// reaches it. Routes are added first; every request that reaches a route is recorded.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // How the in-process transport has a request answered: routes it as the server would and
    // gives back how long the reply takes (the handler's pause()), in ms.
    using Answer = std::function<int(httplib::Request&, httplib::Response&)>;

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
    // Makes the reply being built a slow one. Started, the server thread waits as a slow service
    // would, but only until stop(): a test that is over never waits for a reply nobody reads
    // (false when the server stopped meanwhile). In process, nothing waits: the reply arrives
    // once the run's clock has moved on by that much.
    bool pause(std::chrono::milliseconds time);
    // The port served once started.
    int port() const { return boundPort; }
    // The server's address followed by path: "http://127.0.0.1:PORT" once started; before, an
    // address of its own on loopback that no socket serves, so a request sent there through the
    // real transport by mistake is refused on this machine.
    std::string url(const std::string& path) const;
    // "http://HOST:PORT", the address the in-process transport serves it at.
    std::string origin() const { return url(""); }
    // What the in-process transport calls; it goes with the server.
    std::weak_ptr<const Answer> inProcess() const { return answerInProcess; }
    // Every request routed so far.
    std::vector<Seen> seen() const;
    // A loopback port that nothing listens on, for refused connections.
    static int unusedPort();

private:
    Handler recording(Handler handler);
    void route(const std::string& method, const std::string& path, Handler handler);
    int answer(httplib::Request& req, httplib::Response& res);

    struct Route {
        std::string method;
        std::regex path;
        Handler handler;
    };
    std::vector<Route> routes;
    std::string ownOrigin;
    std::shared_ptr<const Answer> answerInProcess;
    // The delay pause() adds to the reply being answered in process.
    int replyDelayMs = 0;
    bool answering = false;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int boundPort = 0;
    mutable std::mutex mutex;
    std::vector<Seen> requests;
    std::condition_variable stopped;
    bool stopping = false;
};

}  // namespace zumora::fakes
