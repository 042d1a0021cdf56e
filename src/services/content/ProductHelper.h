#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/OwnedCall.h"
#include "model/ProgressDocument.h"
#include "model/SessionConstants.h"

namespace zumora {

// Brings the current grade's content up to date from the maker's content manager: asks for the
// grade's topic list, level sequence and bin list, stores the two lists as the grade's own
// copies, rewrites the changed levels' entries of the grade's progress document and of both
// players' progress files, hides the levels no longer in the sequence, and downloads the
// changed level files (at most MAX_DOWNLOADS at once) into the grade's folder of app storage.
//
// Nothing the service sends is trusted: the reply's members are type-checked before use, a
// level number or content id that could name anything but a level file is refused, a level
// file is stored only when it came whole with a 2xx status, reads as a level and passes the
// content checker, and every file is replaced atomically. A level's content id is written only
// once its file is stored, so a level whose download failed is tried again by the next update.
//
// The settings screen's use: it reads the grade copy into a document of its own, and keeps the
// patched one only while the panel stands (SettingScreenMediator::onUpdate):
//   ProductHelper::updateData(grade, {scope(), [this](const std::shared_ptr<ProgressDocument>& doc) {
//       ProgressProxy::progressConfig = std::move(*doc); ... "set" ... }});
class ProductHelper {
public:
    ProductHelper() = delete;

    using Callback = engine::anim::OwnedCall<void(const std::shared_ptr<ProgressDocument>& document)>;

    // The current grade's product content id, sent as "pid"; the grade switch sets it.
    static inline std::string& PFID = SessionConstants::PRODUCT_PFID;
    // Downloads running at once.
    static constexpr std::size_t MAX_DOWNLOADS = 6;
    // Time limits of the content list and of each level file: a server that takes the
    // connection and never answers ends in the error path, so the caller's callback comes.
    static inline long LIST_TIMEOUT_MS = 30000;
    static inline long FILE_TIMEOUT_MS = 60000;
    // The setting that limits a whole update, in seconds (DEFAULT_UPDATE_LIMIT_S when not set or
    // not a positive number). Once it has passed, the update ends as if every request still out
    // had failed: the level files that came whole are stored, the other levels keep their content
    // ids and are asked for again by the next update, and the callback runs.
    static constexpr const char* UPDATE_LIMIT_SETTING = "content_update_limit_s";
    static constexpr double DEFAULT_UPDATE_LIMIT_S = 120;
    // Builds of a downloaded level the content checker makes before it is stored.
    static constexpr int CHECK_BUILDS = 2;

    // The last update's topic table (topic key -> "Domain:Level") and bin list.
    static inline std::map<std::string, std::string> topicHash;
    static inline nlohmann::json binArray = nlohmann::json::array();

    // The content manager's address of the content list.
    static std::string GET_PRODUCT_DATA();
    // Runs one update of the current grade; the callback gets the same document, patched or
    // not, exactly once (unless its owner is gone by then): at once when offline or when no
    // level changed, else once the downloads have ended. An update asked for while one runs
    // is not started: its callback gets its document back unchanged at once.
    static void updateData(std::shared_ptr<ProgressDocument> document, Callback callback);
    // True while an update waits for the service.
    static bool isRunning();
    // Ends the running update at once (the child left the settings panel): its requests are
    // dropped, nothing more of it is written and its callback does not run.
    static void cancel();
    // The time limit of a whole update, in seconds, from UPDATE_LIMIT_SETTING.
    static double updateLimitSeconds();
    // Forgets the running update and the tables (the run's reset).
    static void reset();

private:
    struct Update;
    // The update that runs, or null.
    static std::shared_ptr<Update>& current();
    static void onDeadline(const std::shared_ptr<Update>& update);
    static void onReceiveData(const std::shared_ptr<Update>& update, const std::optional<nlohmann::json>& reply);
    static void setProgressConfig(const std::shared_ptr<Update>& update);
    static void startDownloads(const std::shared_ptr<Update>& update);
    // body: what came with a 2xx status, or none when the download failed.
    static void onDownloaded(const std::shared_ptr<Update>& update, std::size_t index, std::optional<std::string> body);
    static void completeHandler(const std::shared_ptr<Update>& update);
    static void setPlayerProgressConfig(const std::shared_ptr<Update>& update, int player);
    static void finish(const std::shared_ptr<Update>& update);
    static bool writeXMLFile(const std::string& relative, const std::string& text);
};

}  // namespace zumora
