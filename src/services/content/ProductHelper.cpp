/*
 * Brings a grade's levels up to date from the content service, one update at a time. updateData
 * asks for the content list, onReceiveData stores the topic and bin lists and reads the sequence,
 * level files are fetched a few at once, and completeHandler writes them and then the content ids.
 * The slot behind current() owns the running update while replies and the time limit hold weak
 * references, so emptying it silences them. An update that is not cancelled or reset ends in
 * finish, which hands the document to the callback once.
 */
#include "services/content/ProductHelper.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "engine/store/StoreCommit.h"
#include "model/AppConstants.h"
#include "model/ContentPatch.h"
#include "model/LevelProxy.h"
#include "model/ProgressProxy.h"
#include "services/content/LevelCheck.h"
#include "services/requests/DataService.h"
#include "services/requests/NetworkHelper.h"

namespace zumora {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

void trace(const std::string& text) { engine::core::Trace::log("content", text); }

}  // namespace

// One update from its request to its callback.
struct ProductHelper::Update {
    // Shared with the caller, changed in place and handed back through the callback, also when the
    // update fails.
    std::shared_ptr<ProgressDocument> document;
    Callback callback;
    // The grade it updates, fixed at its start.
    std::string grade;
    ContentPatch::Sequence sequence;
    std::set<std::string> refused;
    // The downloads in the order queued, and what came of each.
    struct Download {
        SequenceEntry entry;
        // Holds a value only after isPlayableLevel accepted the text; empty covers failed, refused
        // and still outstanding alike.
        std::optional<std::string> body;
    };
    std::vector<Download> downloads;
    // Level numbers whose file this update did not store: their content ids stay as they were.
    std::set<std::string> notStored;
    std::size_t started = 0;
    std::size_t finished = 0;
    std::vector<engine::net::HttpClient::Id> requests;
    // Set when the callback was run or given up, so that it cannot run twice.
    bool called = false;
};

std::shared_ptr<ProductHelper::Update>& ProductHelper::current() {
    static std::shared_ptr<Update> update;
    return update;
}

std::string ProductHelper::GET_PRODUCT_DATA() { return DataService::KORDEX_URL() + "deployer/multiget"; }

bool ProductHelper::isRunning() { return current() != nullptr; }

// The setting counts only if its whole text is one positive finite number: "90" gives 90, while
// "90s", "0", "-5" and "inf" give the default. An empty text leaves end null, which also gives the
// default.
double ProductHelper::updateLimitSeconds() {
    const std::string text = engine::core::Settings::get(UPDATE_LIMIT_SETTING);
    char* end = nullptr;
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    return end && *end == '\0' && seconds > 0 && std::isfinite(seconds) ? seconds : DEFAULT_UPDATE_LIMIT_S;
}

void ProductHelper::cancel() {
    auto update = current();
    if (!update) return;
    for (auto id : update->requests) engine::net::HttpClient::shared().cancel(id);
    update->called = true;
    current().reset();
    trace("the content update was cancelled; nothing more of it is stored");
}

void ProductHelper::onDeadline(const std::shared_ptr<Update>& update) {
    // The timer may fire for an update that is over or replaced; it must not touch the one now in
    // the slot.
    if (update->called || current() != update) return;
    trace("the content update took longer than " + std::to_string(static_cast<long>(updateLimitSeconds())) +
          " s; the level files that came whole are kept, the others wait for the next update");
    for (auto id : update->requests) engine::net::HttpClient::shared().cancel(id);
    // No list yet: nothing changed. Downloads out: they count as failed.
    if (update->downloads.empty()) {
        finish(update);
        return;
    }
    // Equal counters mean nothing is in flight or left to start; completeHandler then stores the
    // downloads that have a body and puts the others in notStored.
    update->started = update->finished = update->downloads.size();
    completeHandler(update);
}

// The callback gets a document in each case, an empty one for a null argument. While another
// update runs, or when offline, it runs before this method returns.
void ProductHelper::updateData(std::shared_ptr<ProgressDocument> document, Callback callback) {
    if (!document) document = std::make_shared<ProgressDocument>();
    if (current()) {
        trace("a content update is running; this one is not started");
        callback(document);
        return;
    }
    auto update = std::make_shared<Update>();
    update->document = std::move(document);
    update->callback = std::move(callback);
    update->grade = AppConstants::curGrade;
    if (!NetworkHelper::isOnline()) {
        finish(update);
        return;
    }
    current() = update;
    json ids = json::array();
    for (const auto& [key, id] : SessionConstants::PFIDHash) ids.push_back(id);
    std::weak_ptr<Update> weak = update;
    const engine::anim::OwnerRef owner(update);
    // pfids is sent as the text of a JSON array, not as an array. A failed request is passed on as
    // an empty reply, so both outcomes end in onReceiveData.
    update->requests.push_back(JSONHelper::loadJSONData(GET_PRODUCT_DATA(), "POST", json{{"pid", PFID}, {"pfids", ids.dump()}},
                             {owner, [weak](const std::optional<json>& reply) {
                                  if (auto u = weak.lock()) onReceiveData(u, reply);
                              }},
                             false,
                             {owner, [weak] {
                                  if (auto u = weak.lock()) onReceiveData(u, std::nullopt);
                              }},
                             LIST_TIMEOUT_MS));
    // On the tween clock, as the other time limits of the game's requests.
    engine::anim::Juggler::main().delayedCall(
        updateLimitSeconds(), [weak] {
            if (auto u = weak.lock()) onDeadline(u);
        },
        owner);
}

void ProductHelper::onReceiveData(const std::shared_ptr<Update>& update, const std::optional<json>& reply) {
    if (!reply || !reply->is_object()) {
        trace("no content list came; nothing changed");
        finish(update);
        return;
    }
    if (auto topics = ContentPatch::topicList(*reply)) {
        writeXMLFile(update->grade + "/" + ProgressProxy::TOPIC_LIST_FILE, reply->at("topiclist").dump());
        topicHash = std::move(*topics);
    } else {
        // The grade's topic list stays: a missing or damaged one would lose the topic ids of
        // every later record.
        trace("the reply's topic list is missing or not a record of texts; the stored one stays");
        // An empty table keeps topics of an earlier update from being patched into this one.
        topicHash.clear();
    }
    auto pfid = reply->find("PFID");
    if (pfid != reply->end() && pfid->is_string() && !pfid->get<std::string>().empty())
        SessionConstants::PFID = pfid->get<std::string>();
    const json* sequence = ContentPatch::levelList(*reply, SessionConstants::contentId(SessionConstants::SEQUENCE));
    const json* bins = ContentPatch::levelList(*reply, SessionConstants::contentId(SessionConstants::BINS));
    // A missing bin list ends the update, while one that is present but refused, below, only keeps
    // the stored list.
    if (!sequence || !bins) {
        trace("the reply lacks the level sequence or the bin list");
        finish(update);
        return;
    }
    std::string why;
    if (auto binList = ContentPatch::binList(*bins, &why)) {
        writeXMLFile(update->grade + "/" + ProgressProxy::BIN_LIST_FILE, binList->dump());
        binArray = std::move(*binList);
    } else {
        trace("the reply's bin list is refused (" + why + "); the stored one stays");
    }
    // refused goes along to each later patch, for the grade's document and for the players'
    // copies, so they are all judged by the same reply.
    update->sequence = ContentPatch::sequence(*sequence, update->refused);
    // A sequence without one usable level would hide every level of the grade.
    if (update->sequence.empty()) {
        trace("the reply's level sequence holds no usable level; nothing changed");
        finish(update);
        return;
    }
    setProgressConfig(update);
}

// patch names the levels to fetch, and each is queued without a body. Their content ids wait for
// completeHandler, as a level may still fail to arrive.
void ProductHelper::setProgressConfig(const std::shared_ptr<Update>& update) {
    for (SequenceEntry& entry :
         ContentPatch::patch(*update->document, update->sequence, topicHash, update->refused))
        update->downloads.push_back({std::move(entry), std::nullopt});
    if (update->downloads.empty()) {
        finish(update);
        return;
    }
    startDownloads(update);
}

void ProductHelper::startDownloads(const std::shared_ptr<Update>& update) {
    std::weak_ptr<Update> weak = update;
    // Tops up the downloads in flight: with 6 started and 2 finished, 4 are out, so a
    // MAX_DOWNLOADS of 4 would start none until onDownloaded counts another. started never falls
    // below finished, so the unsigned difference cannot wrap.
    while (update->started < update->downloads.size() && update->started - update->finished < MAX_DOWNLOADS) {
        const std::size_t index = update->started++;
        engine::net::HttpRequest request;
        request.url = DataService::KORDEX_URL() + "level/get/" + update->downloads[index].entry.LID + ".xml";
        request.timeoutMs = FILE_TIMEOUT_MS;
        update->requests.push_back(engine::net::HttpClient::shared().send(
            std::move(request), [weak, index](const engine::net::HttpResponse& response) {
                auto u = weak.lock();
                if (!u) return;
                if (!response.ok()) {
                    trace("level " + u->downloads[index].entry.levelnumber + " not downloaded: " +
                          (response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error));
                    onDownloaded(u, index, std::nullopt);
                } else {
                    onDownloaded(u, index, response.body);
                }
            }));
    }
}

namespace {

// A downloaded text that is a level the game can play: it reads as a level file and the
// content checker finds nothing that would keep a child from answering.
bool isPlayableLevel(const std::string& levelnumber, const std::string& body) {
    if (body.empty()) {
        trace("level " + levelnumber + " refused: the download is empty");
        return false;
    }
    // Declared outside the block because the trace capture ends with the block; the refusal below
    // has to reach the log.
    bool readable = false;
    {
        // The reader's own lines would say "level file" without naming the download.
        engine::core::TraceCapture quiet;
        readable = LevelProxy::readLevelText(body) != nullptr;
    }
    if (!readable) {
        trace("level " + levelnumber + " refused: the download is no level file");
        return false;
    }
    const LevelCheck* check = LevelCheck::current();
    if (!check) {
        trace("level " + levelnumber + " refused: there is no content checker");
        return false;
    }
    // The checker takes a path, so the text goes into a scratch file under one fixed name, written
    // anew for each check and removed before the verdict is acted on.
    const fs::path probe = engine::core::AppFolders::data() / ".content-check.xml";
    if (!engine::core::writeFileAtomic(probe, body)) {
        trace("level " + levelnumber + " not stored: its copy for the content checker could not be written");
        return false;
    }
    const std::string fault = check->firstFault(probe, ProductHelper::CHECK_BUILDS);
    std::error_code ec;
    fs::remove(probe, ec);
    if (!fault.empty()) {
        trace("level " + levelnumber + " refused by the content checker: " + fault);
        return false;
    }
    return true;
}

}  // namespace

// Failed and refused downloads count as finished too; otherwise the total would not be reached and
// the good levels would wait for the time limit. With 3 queued and 1 refused, the third result
// still leads to completeHandler.
void ProductHelper::onDownloaded(const std::shared_ptr<Update>& update, std::size_t index,
                                 std::optional<std::string> body) {
    Update::Download& download = update->downloads[index];
    if (body && isPlayableLevel(download.entry.levelnumber, *body)) download.body = std::move(body);
    ++update->finished;
    if (update->finished == update->downloads.size()) completeHandler(update);
    else startDownloads(update);
}

void ProductHelper::completeHandler(const std::shared_ptr<Update>& update) {
    // The level files first, in the order queued; a content id is written only for a level
    // whose file is stored, so a kill at any point leaves no content id without its file.
    std::map<std::string, std::string> stored;
    for (const Update::Download& download : update->downloads) {
        // A failed write is treated like a failed download: level 12 would then go into notStored
        // and keep its former id.
        if (download.body && writeXMLFile(update->grade + "/" + download.entry.levelnumber + ".xml", *download.body))
            stored[download.entry.levelnumber] = download.entry.LID;
        else
            update->notStored.insert(download.entry.levelnumber);
    }
    ContentPatch::commitLids(*update->document, stored);
    // The players' files and the grade copy the caller stores take the new ids as one save.
    engine::store::StoreCommit save("content update");
    for (int player : {1, 2}) setPlayerProgressConfig(update, player);
    // The callback inside finish is where the caller stores the grade copy, so it has to run while
    // save is open, before the commit.
    finish(update);
    save.commit();
}

// patch is run again here because a player's copy can differ from the grade's document. A file
// that is missing or does not load leaves that player as is.
void ProductHelper::setPlayerProgressConfig(const std::shared_ptr<Update>& update, int player) {
    const std::string relative = "User" + std::to_string(player) + "/" + update->grade + "/" + ProgressProxy::PROGRESS_FILE;
    const fs::path file = engine::core::AppFolders::data() / relative;
    std::error_code ec;
    if (!engine::store::StoreCommit::exists(file)) return;
    ProgressDocument document;
    if (!document.load(file, ProgressDocument::Kind::PlayerCopy, player, update->grade)) return;
    std::map<std::string, std::string> ids;
    // If patch names 4, 7 and 9 and 7 is in notStored, ids holds 4 and 9. A level this update did
    // not queue is not in notStored either, so it takes its id.
    for (const SequenceEntry& entry : ContentPatch::patch(document, update->sequence, topicHash, update->refused))
        if (!update->notStored.count(entry.levelnumber)) ids[entry.levelnumber] = entry.LID;
    ContentPatch::commitLids(document, ids);
    document.save(file);
}

void ProductHelper::finish(const std::shared_ptr<Update>& update) {
    // Freed before the callback runs, so the callback can start the next update; the comparison
    // protects a slot that holds another update.
    if (current() == update) current().reset();
    if (update->called) return;
    update->called = true;
    Callback callback = std::move(update->callback);
    callback(update->document);
}

// Serves the JSON lists as well as the level files. Level numbers in the path come from the reply,
// so a path that does not resolve under the data folder is refused and the level counts as not
// stored.
bool ProductHelper::writeXMLFile(const std::string& relative, const std::string& text) {
    auto path = engine::core::resolveUnder(engine::core::AppFolders::data(), relative);
    if (!path) {
        trace("refused storage path " + relative);
        return false;
    }
    return engine::core::writeFileAtomic(*path, text);
}

// Drops a running update without running its callback. The two request time limits can be changed
// during a run, so they go back to 30 s and 60 s here.
void ProductHelper::reset() {
    if (auto update = current()) {
        for (auto id : update->requests) engine::net::HttpClient::shared().cancel(id);
        current().reset();
    }
    topicHash.clear();
    binArray = json::array();
    LIST_TIMEOUT_MS = 30000;
    FILE_TIMEOUT_MS = 60000;
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("ProductHelper", engine::core::RunState::Depth::Game, &ProductHelper::reset);
}  // namespace

}  // namespace zumora
