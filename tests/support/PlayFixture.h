#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "engine/anim/Juggler.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AppFolders.h"
#include "engine/device/GameBackend.h"
#include "engine/display/Stage.h"
#include "engine/store/LocalStore.h"
#include "frame/GamePlayTimer.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "services/backend/BackendHelper.h"
#include "model/LevelProxy.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/ScoreProxy.h"
#include "model/SessionConstants.h"
#include "model/platform/LevelSummaryVO.h"
#include "view/display/starHelper.h"
#include "support/FrameTestScreens.h"
#include "support/PlaySupport.h"
#include "view/components/InstructionScreen.h"
#include "view/components/PauseBtn.h"
#include "view/components/PauseMenuView.h"
#include "view/components/ProgressBar.h"
#include "view/components/TimeBarView.h"
#include "screens/level/GameScreenMediator.h"
#include "screens/level/PlayAreaMediator.h"
#include "support/GivenTo.h"

namespace zumora::testing {

// The game backend as the quit record sees it: every queued save, kept here.
class RecordingBackend : public engine::device::GameBackend {
public:
    std::vector<std::pair<std::string, Record>> saves;
    void start(const std::string&, const std::string&, const std::string&) override {}
    std::string saveQueued(const std::string& type, Record record, bool) override {
        saves.emplace_back(type, std::move(record));
        return "id" + std::to_string(saves.size());
    }
    void load(const std::string&, const std::string&, LoadCallback callback) override { callback(std::nullopt); }
    void logEvent(const std::string&, const Record&) override {}
    void logError(const std::string&, const std::string&) override {}
    void poll() override {}
};

// One level play on the headless runner (no assets: pictures are transparent stand-ins), with
// the scripted stand-in in place of every mechanic, test screens under the other screen names,
// a fresh store with player 1's record, and recorders for the logging service and the backend.
class PlayFixture : public ::testing::Test {
protected:
    explicit PlayFixture(int width = 1024, int height = 768) : runner(width, height) {}

    void SetUp() override {
        std::filesystem::remove_all(data);
        engine::core::AppFolders::setData(data);
        starHelper::stageRef = runner.stage();
        AppConstants::stage = runner.runtime().classicStage();
        AppConstants::stageRef = classicRoot;
        runner.runtime().classicStage()->addChild(classicRoot);
        AppConstants::aspectRatio = "4X3";
        AppConstants::DEVICE_WIDTH = runner.stage()->stageWidth();
        AppConstants::DEVICE_HEIGHT = runner.stage()->stageHeight();
        AppConstants::curUser = 1;
        AppConstants::curGrade = "Grade - 1";
        AppConstants::itemsPlayed1 = AppConstants::itemsPlayed2 = 0;
        AppConstants::levelsAttempted1 = AppConstants::levelsAttempted2 = 0;
        facade = ApplicationFacade::createInstance();
        FrameScreens::install();
        ScreenRegistry::addScreenClass<GameScreenMediator>(GameScreenMediator::NAME);
        ScriptedMechanic::install(startTimerAtOnce);
        engine::device::GameBackend::install(backend);
        RecordLog::give(std::make_shared<LogTo>(
            [this](const std::string& suffix, const nlohmann::json& record) { logged.emplace_back(suffix, record); }));
        LocalStorage::addObject(LocalStorage::STUDENT_INFO_DATA, SessionConstants::PLAYER1,
                                nlohmann::json{{"name", "Ada"}, {"SID", "17"}, {"globalCoins", 40}});
        recorder = std::make_shared<NotificationRecorder>();
        facade->registerMediator(recorder);
        facade->registerProxy(std::make_shared<ScoreProxy>());
    }

    void TearDown() override {
        // The screens go while the runner's stages stand; the run's reset then clears the rest.
        facade->removeMediator(GameScreenMediator::NAME);
        MvcHelper::removeMediator(MvcHelper::newMediatorName);
        engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
        std::filesystem::remove_all(data);
    }

    // Registers the level (its proxy builds the questions at once) and switches to the game screen.
    void startLevel(const std::string& levelText) {
        sources->text = levelText;
        LevelProxy::setSources(sources);
        facade->registerProxy(std::make_shared<LevelProxy>());
        MvcHelper::registerMediator(GameScreenMediator::NAME);
        recorder->take();
    }
    // Starts the level file (under FW/xml/ of the built game); its number of questions.
    int startPackaged(const std::string& file) {
        std::ifstream in(std::string(ZUMORA_RUNTIME_DIR) + "/FW/xml/" + file);
        EXPECT_TRUE(in) << "the packaged levels are built with the game";
        std::stringstream text;
        text << in.rdbuf();
        startLevel(text.str());
        return int(LevelProxy::LEVEL_QUES);
    }
    std::shared_ptr<LevelProxy> level() { return facade->retrieveProxy<LevelProxy>(LevelProxy::NAME); }
    std::shared_ptr<GameScreenMediator> game() {
        return facade->retrieveMediator<GameScreenMediator>(GameScreenMediator::NAME);
    }
    std::shared_ptr<PlayAreaMediator> playArea() {
        return facade->retrieveMediator<PlayAreaMediator>(PlayAreaMediator::NAME);
    }
    std::shared_ptr<ScriptedMechanic> mechanic() { return ScriptedMechanic::latest(); }
    const LevelSummaryVO& summary() { return *GameScreenMediator::levelSummaryVO; }
    // The question's answer time begins (the stand-in was told not to start it by itself).
    void beginAnswerTime() {
        mechanic()->startTimer();
        runner.frame();
    }
    // Runs past the 0.7 s step to the next question.
    void toNextQuestion() { runner.advance(800); }
    // A tap on a menu button (its centre, on the GPU stage).
    void tapMenu(const std::shared_ptr<engine::display::DisplayObjectContainer>& button) {
        auto bounds = button->getBounds(runner.stage().get());
        runner.tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        runner.frame();
    }
    void pressContinue() { tapMenu(game()->pauseMenu()->cont_btn); }
    void pressPause() {
        GameScreenMediator::pauseBtn->dispatchEventWith(engine::display::Event::TRIGGERED);
    }

    bool startTimerAtOnce = false;
    engine::app::HeadlessRunner runner;
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("zumora-play-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<engine::display::DisplayObjectContainer> classicRoot =
        std::make_shared<engine::display::DisplayObjectContainer>();
    std::shared_ptr<ApplicationFacade> facade;
    std::shared_ptr<MemoryLevelSources> sources = std::make_shared<MemoryLevelSources>();
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    std::vector<std::pair<std::string, nlohmann::json>> logged;
    std::shared_ptr<NotificationRecorder> recorder;
};

}  // namespace zumora::testing
