#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AppConstants.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/mvc/Facade.h"
#include "engine/mvc/Mediator.h"
#include "model/LocalStorage.h"
#include "model/ProgressDocument.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"

namespace progress_test {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline const fs::path kInstalled = fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/progress";

// Names of the fixture grade.
inline const std::string ADD = "Addition One Digit";
inline const std::string MEASURE = "Measurement";  // every level hidden
inline const std::string SUB = "Subtraction";
inline const std::string SHAPES = "Shapes";

// Hears what the progress proxy announces, in order.
class Recorder : public engine::mvc::Mediator {
public:
    struct Heard {
        std::string name;
        json body;
    };
    Recorder() : Mediator("Recorder") {}
    std::vector<std::string> listNotificationInterests() const override {
        return {"progress_proxy_loaded", "user_progress_loaded", "set_macro_levels",
                "set_micro_levels"};
    }
    void handleNotification(const engine::mvc::Notification& n) override {
        const json* body = n.bodyAs<json>();
        heard.push_back({n.getName(), body ? *body : json()});
        if (onHeard) onHeard(n.getName());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.name);
        return out;
    }
    std::vector<Heard> heard;
    std::function<void(const std::string&)> onHeard;
};

// A fresh facade, the fixture grade installed, empty app storage, grade 1, player 1 and an
// identity shuffle of the bins unless a test installs another random source.
class ProgressFixture : public ::testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("zumora-progress-" + std::to_string(::getpid()) +
                                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<engine::mvc::Facade> facade = std::make_shared<engine::mvc::Facade>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::unique_ptr<engine::core::ScopedRandom> random;

    void SetUp() override {
        fs::remove_all(data);
        engine::core::AppFolders::setInstall(kInstalled);
        engine::core::AppFolders::setData(data);  // each test gets its own store file
        engine::mvc::Facade::install(facade);
        useRandom({0.0});
        zumora::AppConstants::curGrade = "Grade - 1";
        zumora::AppConstants::curUser = 1;
        facade->registerMediator(recorder);
    }
    void TearDown() override {
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        fs::remove_all(data);
    }

    void useRandom(std::vector<double> values) {
        random.reset();
        random = std::make_unique<engine::core::ScopedRandom>(
            std::make_shared<engine::core::ScriptedRandom>(std::move(values)));
    }

    // Registers a new proxy the way the screens do: the old one goes first.
    std::shared_ptr<zumora::ProgressProxy> registerProxy() {
        facade->removeProxy(zumora::ProgressProxy::NAME);
        auto proxy = std::make_shared<zumora::ProgressProxy>();
        facade->registerProxy(proxy);
        return proxy;
    }
    // Registration followed by the current player's copy, as before any map.
    std::shared_ptr<zumora::ProgressProxy> playerLoaded() {
        auto proxy = registerProxy();
        proxy->loadUserXML();
        recorder->heard.clear();
        return proxy;
    }
    void addPlayerRecord(std::string_view key, json record = json::object()) {
        record.emplace("name", "Kid");
        record.emplace("SID", "170000000000012345");
        record.emplace("globalCoins", 0);
        record.emplace("lastRecoGiven", "");
        zumora::LocalStorage::addObject(zumora::LocalStorage::STUDENT_INFO_DATA, key, record);
    }

    fs::path storage(const std::string& rel) const { return data / rel; }
    std::string playerFile(int n = 1) const { return "User" + std::to_string(n) + "/Grade - 1/progress.xml"; }

    // A level's element text in the file on disk (first match).
    std::string onDisk(const std::string& rel, const std::string& domain, const std::string& level,
                       const char* element) const {
        zumora::ProgressDocument doc;
        EXPECT_TRUE(doc.load(storage(rel), zumora::ProgressDocument::Kind::PlayerCopy, 1, "Grade - 1"));
        return zumora::ProgressDocument::childText(doc.firstLevel(domain, level), element);
    }
    std::string fileText(const std::string& rel) const {
        return engine::core::readFile(storage(rel)).value_or("<missing>");
    }
    void writeStorage(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(engine::core::writeFileAtomic(storage(rel), text));
    }
};

}  // namespace progress_test
