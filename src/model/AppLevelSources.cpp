/*
 * Answers questions about the current level, delivers level text and stores a player's item count.
 * The current level is whatever ProgressProxy's static macro and micro names say at the moment of
 * the call. The progress store is fetched through the facade each time rather than kept, and
 * without one there is no file name and the coins are 0.
 */
#include "model/AppLevelSources.h"

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"

#include <filesystem>

namespace zumora {

namespace {

std::shared_ptr<ProgressProxy> progress() {
    return engine::mvc::Facade::getInstance().retrieveProxy<ProgressProxy>(ProgressProxy::NAME);
}

}  // namespace

std::optional<std::string> AppLevelSources::levelXmlName() {
    auto store = progress();
    if (!store) return std::nullopt;
    return store->getProperty("levelXml", ProgressProxy::curMacroLevlName, ProgressProxy::curMicroLevlName);
}

std::string AppLevelSources::currentLevelName() { return ProgressProxy::curMicroLevlName; }

double AppLevelSources::currentLevelCoins() {
    auto store = progress();
    return store ? store->getCurrentCoins(ProgressProxy::curMacroLevlName, ProgressProxy::curMicroLevlName) : 0;
}

void AppLevelSources::loadText(const std::string& path, std::function<void(std::string)> done) {
    std::filesystem::path file(path);
    // An absolute path skips this step and is read as given.
    if (file.is_relative()) file = engine::core::AppFolders::install() / file;
    std::optional<std::string> text = engine::core::readRegularFile(file, engine::core::FileLimits::LEVEL).text;
    if (!text) {
        engine::core::Trace::log("level", "level file " + path + " cannot be read");
        // The callback still runs on failure, with an empty text, so a caller cannot tell an
        // unreadable file from an empty one.
        done({});
        return;
    }
    done(std::move(*text));
}

void AppLevelSources::storeItemsPlayed(const std::string& playerKey, int itemsPlayed) {
    std::shared_ptr<nlohmann::json> record = LocalStorage::getObject(LocalStorage::STUDENT_INFO_DATA, playerKey);
    if (!record || !record->is_object()) return;  // no such player yet: only the count in memory grows
    (*record)["itemsPlayed"] = itemsPlayed;
    LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, playerKey, *record);
}

}  // namespace zumora
