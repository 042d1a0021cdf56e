#pragma once
#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fakes/LoopbackServer.h"

namespace zumora::fakes {

// The maker's services on loopback, over real HTTP: the content manager (content list and
// level files), event logging, the game-data leaderboard, subscribe and feedback. Each
// service answers as the real one would until a test flips its switches: a delay, an error
// status, a reply cut off mid-way, or a reply of its own (hostile data). Every request that
// arrives is recorded per service. Safe to change from the test thread while serving.
class MakerServices {
public:
    enum class Service { ContentList, LevelFile, Logging, Leaderboard, Subscribe, Feedback };

    // How a service answers; the default is a prompt, whole 200 reply.
    struct Switches {
        int delayMs = 0;    // the server waits this long before answering
        int status = 200;   // the reply's status
        bool cut = false;   // announce a long body, send a part of it and drop the connection
    };

    // What one service saw of one request.
    struct Request {
        std::string path;
        std::string body;
        std::string contentType;
        httplib::Params fields;  // query and form fields
        std::string suffix;      // logging: the part after "/zumora."; level files: the content id
    };

    MakerServices();
    ~MakerServices();

    // "http://127.0.0.1:PORT/": the base address of every service (the settings point here).
    std::string base() const;
    // Points the settings of the run at this server (content manager, logging, game data,
    // subscribe and feedback base).
    void configureSettings() const;

    void setSwitches(Service service, Switches switches);
    // Every service back to its default answers, nothing recorded.
    void reset();

    // The content list's reply body, sent as it is (any text; the default is "{}").
    void setContentReply(std::string body);
    void setContentReply(const nlohmann::json& reply) { setContentReply(reply.dump()); }
    // The body of the level file with that content id, and its status; an unknown id is 404.
    void setLevelFile(const std::string& lid, std::string body, int status = 200);
    // Delays only the level file of that id (a slow download among quick ones).
    void setLevelDelay(const std::string& lid, int delayMs);

    // The requests a service received, in arrival order.
    std::vector<Request> received(Service service) const;
    // Logging records received, decoded from their "json" field, for one suffix ("" for all).
    std::vector<nlohmann::json> loggedRecords(const std::string& suffix = "") const;

    LoopbackServer& server() { return loopback; }

private:
    void answer(Service service, const httplib::Request& req, httplib::Response& res, std::string body,
                std::string suffix, int delayMs = 0, int status = 0);

    LoopbackServer loopback;
    mutable std::mutex mutex;
    std::map<Service, Switches> switches;
    std::map<Service, std::vector<Request>> requests;
    std::string contentReply = "{}";
    struct LevelFile {
        std::string body;
        int status = 200;
        int delayMs = 0;
    };
    std::map<std::string, LevelFile> levels;
};

}  // namespace zumora::fakes
