// Feeds arbitrary bytes as the raw HTTP reply (status line, headers, body) of a loopback
// server to the game's senders: the event-logging queue's POST (first byte even) and the
// leaderboard channel's batch (first byte odd). No reply may crash, leak or hang them; a
// queued record is either taken (the service said 200) or still waits whole at the head, a
// redirect is never followed with a body, and the leaderboard's stored records are either
// all there or removed only after a reply that accepted them.
#include <arpa/inet.h>
#include <sys/time.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "engine/anim/Juggler.h"
#include "engine/anim/Scope.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkStatus.h"
#include "model/LocalStorage.h"
#include "services/logger/RestService.h"
#include "services/requests/RequestQueue.h"

namespace {

using nlohmann::json;

void check(bool ok) {
    if (!ok) std::abort();
}

// Answers every connection with the current reply bytes, then closes it; counts connections.
class RawServer {
public:
    RawServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        check(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        socklen_t length = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        check(::listen(listener, 16) == 0);
        std::thread([this] { serve(); }).detach();
    }
    void setReply(std::string bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = std::move(bytes);
    }
    int port = 0;
    std::atomic<int> connections{0};

private:
    void serve() {
        for (;;) {
            int peer = ::accept(listener, nullptr, nullptr);
            if (peer < 0) continue;
            ++connections;
            timeval limit{0, 200000};
            ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            // The whole request: its headers, then as many body bytes as they announce.
            std::string request;
            char buffer[4096];
            std::size_t need = std::string::npos;
            while (request.size() < need) {
                ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
                const std::size_t end = request.find("\r\n\r\n");
                if (end != std::string::npos && need == std::string::npos) {
                    std::size_t body = 0;
                    const std::size_t at = request.find("Content-Length: ");
                    if (at != std::string::npos && at < end) body = std::stoul(request.substr(at + 16));
                    need = end + 4 + body;
                }
            }
            std::string out;
            {
                std::lock_guard<std::mutex> lock(mutex);
                out = reply;
            }
            std::size_t sent = 0;
            while (sent < out.size()) {
                ssize_t wrote = ::send(peer, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) break;
                sent += static_cast<std::size_t>(wrote);
            }
            // The request was read whole, so closing sends no reset over the reply.
            ::shutdown(peer, SHUT_WR);
            ::close(peer);
        }
    }
    int listener = -1;
    std::mutex mutex;
    std::string reply;
};

void settle() {
    auto& client = engine::net::HttpClient::shared();
    for (int i = 0; i < 400 && client.pending() > 0; ++i) {
        client.wait(5);
        client.poll();
    }
    check(client.pending() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RawServer* server = [] {
        engine::core::Trace::setSink([](std::string_view, std::string_view) {});
        const auto folder = std::filesystem::temp_directory_path() / ("zumora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::core::AppFolders::setData(folder);
        engine::core::Settings::set(engine::net::NetworkStatus::FORCE_ONLINE, "1");
        return new RawServer();
    }();
    if (size == 0) return 0;
    const bool logging = data[0] % 2 == 0;
    server->setReply(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const int before = server->connections;
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port) + "/";

    if (logging) {
        auto service = std::make_shared<zumora::RestService>("FUZZ");
        const json record = {{"json", R"({"id":"r1","n":1})"}};
        service->requestQueued("post", base + "zumora.1v0.levelvo", record, false);
        settle();
        // Taken, or waiting whole at the head; never re-sent elsewhere.
        check(service->queue().length() <= 1);
        if (auto head = service->queue().peek()) check((*head)["data"] == record);
        check(server->connections - before == 1);
        service->clearQueue();
    } else {
        const json records = json::array({{{"data", {{"board_name", "b"}, {"stars", 3}}}}, {{"data", {{"stars", 1}}}}});
        zumora::LocalStorage::addObject(zumora::LocalStorage::LEADERBOARD_QUEUE_DATA,
                                        zumora::LocalStorage::LEADERBOARD_QUEUE_KEY, records,
                                        zumora::LocalStorage::SET);
        auto channel = std::make_shared<zumora::RequestQueue>(std::string(zumora::LocalStorage::LEADERBOARD_QUEUE_DATA),
                                                              std::string(zumora::LocalStorage::LEADERBOARD_QUEUE_KEY),
                                                              base + "leaderboard/set");
        engine::anim::Scope scope;
        channel->onReqTimerChange({scope, [] {}});
        settle();
        auto stored = zumora::LocalStorage::getObjectClone(zumora::LocalStorage::LEADERBOARD_QUEUE_DATA,
                                                           zumora::LocalStorage::LEADERBOARD_QUEUE_KEY);
        check(stored && (*stored == records || stored->empty()));
        check(server->connections - before == 1);
    }
    // Lets the channels' time limits whose owners are gone leave the tween clock.
    engine::anim::Juggler::main().advanceTime(10);
    return 0;
}
