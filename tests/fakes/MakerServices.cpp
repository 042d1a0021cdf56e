/*
 * Answers for a set of web services through routes on one LoopbackServer, all registered in the
 * constructor. Each handler picks its default reply and passes it to answer(), which records the
 * request, applies the service's switches and fills in the response. Tests steer this through the
 * setters and read it back with received() and loggedRecords(). One mutex guards the switches,
 * replies and records, since handlers may run on a server thread while the test changes them; it
 * is never held while answer() is called, because answer() locks it too.
 */
#include "fakes/MakerServices.h"

#include <chrono>

#include "engine/core/Settings.h"

namespace zumora::fakes {

using nlohmann::json;

MakerServices::MakerServices() {
    loopback.post("/deployer/multiget", [this](const httplib::Request& req, httplib::Response& res) {
        std::string body;
        {
            std::lock_guard<std::mutex> lock(mutex);
            body = contentReply;
        }
        answer(Service::ContentList, req, res, std::move(body), "");
    });
    loopback.get(R"(/level/get/([^/]+)\.xml)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string lid = req.matches[1];
        LevelFile file;
        // What an id without an entry gets; a found entry replaces the whole struct, status
        // included.
        file.body = "<html><body>Not Found</body></html>";
        file.status = 404;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto found = levels.find(lid);
            if (found != levels.end()) file = found->second;
        }
        // Passed on only when the file has a redirect, and then it stands in for the service's
        // switches, so their delay, status and cut do not touch this reply.
        const Switches own = Switches::redirecting(file.redirect, file.redirectTo);
        answer(Service::LevelFile, req, res, std::move(file.body), lid, file.delayMs, file.status,
               file.redirect ? &own : nullptr);
    });
    loopback.post(R"(/zumora\.(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        answer(Service::Logging, req, res, "", req.matches[1]);
    });
    loopback.post("/leaderboard/set", [this](const httplib::Request& req, httplib::Response& res) {
        answer(Service::Leaderboard, req, res, R"({"success":"1"})", "");
    });
    loopback.post("/subscribe/insert", [this](const httplib::Request& req, httplib::Response& res) {
        answer(Service::Subscribe, req, res, R"({"success":"1"})", "");
    });
    loopback.post("/feedback/insert", [this](const httplib::Request& req, httplib::Response& res) {
        answer(Service::Feedback, req, res, R"({"success":"1"})", "");
    });
    // Registered for both methods, so a redirected request is recorded whether the client kept
    // POST or changed to GET.
    for (auto route : {&LoopbackServer::get, &LoopbackServer::post})
        (loopback.*route)("/sink", [this](const httplib::Request& req, httplib::Response& res) {
            answer(Service::Sink, req, res, "", "");
        });
}

// loopback is the first member and so is destroyed last, after the mutex and maps its handlers
// use. Stopping it here ends those handlers while the members still exist.
MakerServices::~MakerServices() { loopback.stop(); }

std::string MakerServices::base() const { return loopback.url("/"); }

void MakerServices::configureSettings() const {
    using engine::core::Settings;
    // The content manager and game data addresses end in a slash, the logging and services ones do
    // not.
    Settings::set("content_manager_url", base());
    Settings::set("logging_url", loopback.url(""));
    Settings::set("game_data_url", base());
    Settings::set("services_base_url", loopback.url(""));
}

void MakerServices::setSwitches(Service service, Switches value) {
    std::lock_guard<std::mutex> lock(mutex);
    switches[service] = value;
}

// Clears only what is held here: the routes stay, and so does the loopback server's own seen()
// list.
void MakerServices::reset() {
    std::lock_guard<std::mutex> lock(mutex);
    switches.clear();
    requests.clear();
    levels.clear();
    contentReply = "{}";
}

void MakerServices::setContentReply(std::string body) {
    std::lock_guard<std::mutex> lock(mutex);
    contentReply = std::move(body);
}

void MakerServices::setLevelFile(const std::string& lid, std::string body, int status) {
    std::lock_guard<std::mutex> lock(mutex);
    // A redirect or delay set earlier for this id stays in force, as only the body and status are
    // replaced.
    LevelFile& file = levels[lid];
    file.body = std::move(body);
    file.status = status;
}

void MakerServices::setLevelRedirect(const std::string& lid, int status, std::string where) {
    std::lock_guard<std::mutex> lock(mutex);
    levels[lid].redirect = status;
    levels[lid].redirectTo = std::move(where);
}

void MakerServices::setLevelDelay(const std::string& lid, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex);
    // Creates the entry if there is none: an id with only a delay answers 200 with an empty body,
    // no longer 404.
    levels[lid].delayMs = delayMs;
}

void MakerServices::answer(Service service, const httplib::Request& req, httplib::Response& res, std::string body,
                           std::string suffix, int delayMs, int status, const Switches* own) {
    Switches now;
    {
        std::lock_guard<std::mutex> lock(mutex);
        now = own ? *own : switches[service];
        // Recorded before any switch acts, so redirected, cut and abandoned requests count as
        // received too.
        requests[service].push_back(Request{req.path, req.body, req.get_header_value("Content-Type"), req.params,
                                            std::move(suffix), req.method});
    }
    // Comes before the delay, so a redirect is sent at once even when the switches hold a delay.
    if (now.redirect) {
        res.status = now.redirect;
        // A path such as "/sink" gets this server's address in front; text with "://" goes out
        // unchanged.
        res.set_header("Location", now.redirectTo.find("://") == std::string::npos ? loopback.url(now.redirectTo)
                                                                                  : now.redirectTo);
        return;
    }
    // A slow service: the reply arrives that much later.
    const int wait = now.delayMs + delayMs;
    if (wait > 0 && !loopback.pause(std::chrono::milliseconds(wait))) return;  // the test is over
    // A switched status wins unless it is 200: 503 over a file's 404 gives 503, while 200 leaves
    // the 404. A status argument of 0 means none was given.
    res.status = now.status != 200 ? now.status : (status ? status : 200);
    if (now.cut) {
        // Shared with the provider, which runs after this function has returned. A body of 40
        // bytes sends 20 and announces 140; an empty one sends 10 digits and announces 120.
        auto text = std::make_shared<std::string>(body.empty() ? std::string("0123456789") : body.substr(0, body.size() / 2));
        res.set_content_provider(text->size() * 2 + 100, "text/plain", [text](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0) sink.write(text->data(), text->size());
            return offset == 0;  // false on the next call drops the connection
        });
        return;
    }
    res.set_content(std::move(body), service == Service::LevelFile ? "application/xml" : "application/json");
}

std::string MakerServices::deepArray(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string MakerServices::deepLevel(const std::string& level, std::size_t depth) {
    std::string nest;
    // Each level adds 7 characters, 3 for the opening tag and 4 for the closing one.
    nest.reserve(depth * 7);
    for (std::size_t i = 0; i < depth; ++i) nest += "<g>";
    for (std::size_t i = 0; i < depth; ++i) nest += "</g>";
    std::string out = level;
    const std::size_t end = out.rfind("</level>");
    // The nest goes before the last closing level tag, or at the very end when the text has none.
    out.insert(end == std::string::npos ? out.size() : end, nest);
    return out;
}

std::vector<MakerServices::Request> MakerServices::received(Service service) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = requests.find(service);
    return found == requests.end() ? std::vector<Request>{} : found->second;
}

std::vector<json> MakerServices::loggedRecords(const std::string& suffix) const {
    std::vector<json> out;
    for (const Request& r : received(Service::Logging)) {
        if (!suffix.empty() && r.suffix != suffix) continue;
        auto field = r.fields.find("json");
        // Each matching request yields one entry, so the counts agree: a missing field gives a
        // null value, and text that does not parse gives a discarded value instead of an
        // exception.
        out.push_back(field == r.fields.end() ? json() : json::parse(field->second, nullptr, false));
    }
    return out;
}

}  // namespace zumora::fakes
