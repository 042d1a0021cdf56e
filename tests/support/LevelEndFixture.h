#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/AppFolders.h"
#include "engine/display/CustomEvent.h"
#include "engine/store/LocalStore.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "model/platform/PlatformMode.h"
#include "screens/scorecard/ScoreScreenMediator.h"
#include "screens/scorecard/ScoreScreen_VC.h"

namespace zumora::testing {

// The game backend of a level end: saves are kept, a player record can be held for the
// refresh, and its answer comes when the test says (as a later turn of the main loop).
class LevelEndBackend : public RecordingBackend {
public:
    std::map<std::string, Record> records;  // id -> the backend's player record
    std::vector<std::pair<std::string, LoadCallback>> pendingLoads;
    std::vector<std::string> events;
    std::function<void(const std::string& type)> onSave;

    std::string saveQueued(const std::string& type, Record record, bool publicAccess) override {
        if (onSave) onSave(type);
        return RecordingBackend::saveQueued(type, std::move(record), publicAccess);
    }
    void load(const std::string&, const std::string& id, LoadCallback callback) override {
        pendingLoads.emplace_back(id, std::move(callback));
    }
    void logEvent(const std::string& name, const Record&) override { events.push_back(name); }
    void answerLoads() {
        auto loads = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& [id, callback] : loads) {
            auto found = records.find(id);
            callback(found == records.end() ? std::nullopt : std::optional<Record>(found->second));
        }
    }
    std::vector<Record> savesOf(const std::string& type) const {
        std::vector<Record> out;
        for (const auto& [t, r] : saves)
            if (t == type) out.push_back(r);
        return out;
    }
};

// A level just played by player 1 ("Ada", grade 1) in the fixture grade, ready for the score
// screen: the player's progress file is loaded, the current level is the domain's first, and
// the play's coins, ratio, stars and summary are set by each test.
class LevelEndFixture : public PlayFixture {
protected:
    using json = nlohmann::json;
    explicit LevelEndFixture(int width = 1024, int height = 768) : PlayFixture(width, height) {}
    static inline const std::string ADD = "Addition One Digit";
    static inline const std::string FIRST = "Addition Sentences";
    static inline const std::string SECOND = "Adding Zero";
    static inline const std::string LAST = "Doubles";

    void SetUp() override {
        PlayFixture::SetUp();
        engine::core::AppFolders::setInstall(std::filesystem::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/progress");
        engine::device::GameBackend::install(levelBackend);
        ScreenRegistry::addScreenClass<ScoreScreenMediator>(ScoreScreenMediator::NAME);
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1,
                                json{{"name", "Ada"}, {"SID", "17"}, {"globalCoins", 40}, {"grade", 1}});
        LocalStorage::addObject(LocalStorage::APP_DATA, LocalStorage::APP_DATA_KEY,
                                json{{"deviceID", "dev9"}, {"pnToken", "tok"}, {"zephlofirstplayed", ""}});
        AppConstants::user1 = "Ada";
        AppConstants::setGradeData(1);
        SessionConstants::SID = "17";
        facade->registerProxy(std::make_shared<ProgressProxy>());
        progress()->loadUserXML();
        ProgressProxy::curMacroLevlName = ADD;
        ProgressProxy::curMicroLevlName = FIRST;
        startLevel(testLevel(testItems(2), "2"));
        LevelProxy::LEVEL_ID = "14000000000011";
        // The play area's level clock, as it stands at the level end.
        level()->totLevelTime = engine::anim::Timer::create(100);
        GameScreenMediator::levelSummaryVO = std::make_shared<LevelSummaryVO>();
    }

    std::shared_ptr<ProgressProxy> progress() { return facade->retrieveProxy<ProgressProxy>(ProgressProxy::NAME); }
    std::shared_ptr<ScoreScreenMediator> scoreScreen() {
        return facade->retrieveMediator<ScoreScreenMediator>(ScoreScreenMediator::NAME);
    }

    // The play's result as the game screen leaves it.
    void played(double coins, double ratio, double stars, double questions = 4, double right = 3) {
        ScoreProxy::score = coins;
        ScoreProxy::curScore = ratio;
        AppConstants::starCount = stars;
        auto& summary = *GameScreenMediator::levelSummaryVO;
        summary.totalQues = questions;
        summary.totalCorrect = right;
        summary.totalTime = 12.5;
        summary.totRxntime = 6;
        summary.coins = coins;
        summary.itemData = {{"1001", "", 1, 4, 1, 2.5, 1, "2026-01-02T03:04:05Z"},
                            {"1002", "", 0, 1, 2, 3.5, 2, "2026-01-02T03:04:09Z"}};
    }
    // The game screen hands over to the score screen, as after "Time up!".
    void endLevel() { MvcHelper::registerMediator(ScoreScreenMediator::NAME, GameScreenMediator::NAME, false); }

    // What is on disk, read afresh (nothing of the run's memory).
    std::string levelOnDisk(const std::string& domain, const std::string& level, const char* element) {
        ProgressDocument doc;
        EXPECT_TRUE(doc.load(data / "User1/Grade - 1/progress.xml", ProgressDocument::Kind::PlayerCopy, 1, "Grade - 1"));
        return ProgressDocument::childText(doc.firstLevel(domain, level), element);
    }
    std::string domainOnDisk(const std::string& domain, const char* element) {
        ProgressDocument doc;
        EXPECT_TRUE(doc.load(data / "User1/Grade - 1/progress.xml", ProgressDocument::Kind::PlayerCopy, 1, "Grade - 1"));
        return ProgressDocument::childText(doc.firstDomain(domain), element);
    }
    json storedOnDisk(std::string_view store, std::string_view key) {
        engine::store::LocalStore::closeAll();
        auto value = LocalStorage::getObjectClone(store, key);
        return value ? *value : json();
    }
    std::vector<std::string> loggedSuffixes() const {
        std::vector<std::string> out;
        for (const auto& [suffix, record] : logged) out.push_back(suffix);
        return out;
    }

    std::shared_ptr<LevelEndBackend> levelBackend = std::make_shared<LevelEndBackend>();
};

}  // namespace zumora::testing
