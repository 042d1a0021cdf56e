#pragma once
#include "fakes/Httplib.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fakes/LoopbackServer.h"

namespace zumora::fakes {

// The maker's services, served in process (an InProcessTransport serves server()): the content
// manager (content list and level files), event logging, the game-data leaderboard, subscribe
// and feedback. Each service answers as the real one would until a test flips its switches: a
// delay on the run's clock, an error status, a reply cut off mid-way, or a reply of its own
// (hostile data). Every request that arrives is recorded per service.
class MakerServices {
public:
    // Sink answers "/sink" (any method, 200, empty body): where the redirect tests send requests.
    enum class Service { ContentList, LevelFile, Logging, Leaderboard, Subscribe, Feedback, Sink };

    // How a service answers; the default is a prompt, whole 200 reply.
    struct Switches {
        Switches(int delayMs = 0, int status = 200, bool cut = false) : delayMs(delayMs), status(status), cut(cut) {}
        // A reply that redirects with that status to where.
        static Switches redirecting(int status, std::string where) {
            Switches s;
            s.redirect = status;
            s.redirectTo = std::move(where);
            return s;
        }
        int delayMs = 0;    // the reply takes this long
        int status = 200;   // the reply's status
        bool cut = false;   // announce a long body, send a part of it and drop the connection
        // When set, the reply is a redirect of that status (301, 302, 303, 307, 308) to
        // redirectTo (a path on this server, such as "/sink", or a whole address).
        int redirect = 0;
        std::string redirectTo;
    };

    // What one service saw of one request.
    struct Request {
        std::string path;
        std::string body;
        std::string contentType;
        httplib::Params fields;  // query and form fields
        std::string suffix;      // logging: the part after "/zumora."; level files: the content id
        std::string method;
    };

    MakerServices();
    ~MakerServices();

    // "http://HOST:PORT/": the base address of every service (the settings point here).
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
    // The level file of that id answers with a redirect of that status to where (a path on this
    // server or a whole address).
    void setLevelRedirect(const std::string& lid, int status, std::string where);
    // Delays only the level file of that id (a slow download among quick ones).
    void setLevelDelay(const std::string& lid, int delayMs);

    // Hostile data: a JSON array nested depth levels deep ("[[[...]]]").
    static std::string deepArray(std::size_t depth);
    // Hostile data: the level file with elements nested depth levels deep before its end.
    static std::string deepLevel(const std::string& level, std::size_t depth);

    // The requests a service received, in arrival order.
    std::vector<Request> received(Service service) const;
    // Logging records received, decoded from their "json" field, for one suffix ("" for all).
    std::vector<nlohmann::json> loggedRecords(const std::string& suffix = "") const;

    LoopbackServer& server() { return loopback; }

private:
    void answer(Service service, const httplib::Request& req, httplib::Response& res, std::string body,
                std::string suffix, int delayMs = 0, int status = 0, const Switches* own = nullptr);

    LoopbackServer loopback;
    mutable std::mutex mutex;
    std::map<Service, Switches> switches;
    std::map<Service, std::vector<Request>> requests;
    std::string contentReply = "{}";
    struct LevelFile {
        std::string body;
        int status = 200;
        int delayMs = 0;
        int redirect = 0;
        std::string redirectTo;
    };
    std::map<std::string, LevelFile> levels;
};

}  // namespace zumora::fakes
