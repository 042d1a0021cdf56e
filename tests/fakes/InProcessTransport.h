#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "fakes/LoopbackServer.h"

namespace zumora::fakes {

// The HTTP client's wire for tests, without a socket: a request is handed to the handler of the
// fake server at its address as it is sent, and its reply arrives at the first poll once the
// run's clock (the test's manual clock) has reached the handler's delay. A request's time limit
// runs on the same clock: a reply that takes the whole limit or longer ends the request as
// timed out when the limit is up. An address no live server is served at is refused.
class InProcessTransport final : public engine::net::HttpTransport {
public:
    // Serves that server's routes at its address for as long as the server lives.
    void serve(const LoopbackServer& server);
    // An address on loopback that no server is ever served at (they are all on port 1), followed
    // by path: refused here and through the real transport alike.
    static std::string unserved(const std::string& path) { return "http://127.0.0.1:2" + path; }

    double nowMs() const override;
    std::string start(Id id, const engine::net::HttpExchange& exchange) override;
    void cancel(Id id) override;
    void dropConnections() override {}
    std::vector<Finished> poll() override;
    void wait(int) override {}

    // Exchanges whose reply has not arrived yet.
    std::size_t inFlight() const { return flights.size(); }
    // True when a poll now would end an exchange.
    bool dueNow() const;

private:
    struct Flight {
        Id id;
        double dueMs;
        engine::net::HttpExchangeResult result;
    };
    engine::net::HttpExchangeResult answer(const engine::net::HttpExchange& exchange, int& delayMs) const;

    std::vector<Flight> flights;
    std::map<std::string, std::weak_ptr<const LoopbackServer::Answer>> servers;
};

}  // namespace zumora::fakes
