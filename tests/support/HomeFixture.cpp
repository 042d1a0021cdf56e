/*
 * Runs the real game start-up inside a test, on a headless screen with a data folder of its own.
 * SetUp prepares the folders, screens and local services, but the game itself begins only when a
 * test calls start, which must come before taps, settling or snapshots because it creates the
 * runner. From then on, a test acts by tapping and advancing time, and checks the stored records,
 * the registered screens and the log posts collected here.
 */
#include "HomeFixture.h"

#include <unistd.h>

#include "model/AppConstants.h"
#include "frame/ApplicationFacade.h"
#include "frame/DisplayBootstrap.h"
#include "root/FWHandler.h"
#include "frame/StartupServices.h"
#include "engine/anim/Juggler.h"
#include "engine/core/AppFolders.h"
#include "engine/device/GameBackend.h"
#include "engine/device/SessionAnalytics.h"
#include "root/Registrations.h"
#include "engine/store/LocalStore.h"
#include "frame/MvcHelper.h"
#include "frame/ScreenRegistry.h"
#include "services/backend/BackendHelper.h"
#include "services/push/PushHelper.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"
#include "view/display/Assets.h"
#include "view/display/starHelper.h"
#include "view/components/TransitionScreenView.h"
#include "screens/playerform/PopUpMediator.h"
#include "screens/home/SplashScreenMediator.h"
#include "support/GivenTo.h"
#include "support/OutputDirs.h"

namespace fs = std::filesystem;
using zumora::AppConstants;

namespace hometest {

void HomeRun::SetUp() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // storage. Anything left under the same name is cleared before use.
    data = fs::temp_directory_path() / ("zumora-home-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data);
    engine::core::AppFolders::setData(data);
    engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
    facade = zumora::ApplicationFacade::createInstance();
    // The game's own screens over stand-ins of every name; the domain map stays a stand-in.
    zumora::testing::FrameScreens::install();
    zumora::Registrations::install();
    zumora::ScreenRegistry::addScreenClass(DOMAIN_MAP, [] { return std::make_shared<zumora::testing::TestScreen>(DOMAIN_MAP); });
    zumora::StartupServices::give(std::make_shared<zumora::StartupServices>());
    engine::device::GameBackend::install(std::make_shared<engine::device::LocalGameBackend>());
    engine::device::SessionAnalytics::install(std::make_shared<engine::device::LocalSessionAnalytics>());
    // The function holds this fixture's address, so it may only be called while the fixture lives.
    // Posts are kept in the order they arrive.
    zumora::RecordLog::give(std::make_shared<zumora::testing::LogTo>(
        [this](const std::string& suffix, const nlohmann::json& record) { logPosts.emplace_back(suffix, record); }));
}

void HomeRun::TearDown() {
    // The screens go while the runner's stages stand; the run's reset then clears the rest.
    game.reset();
    facade->removeMediator(zumora::SplashScreenMediator::NAME);
    facade->removeMediator(zumora::PopUpMediator::NAME);
    runner.reset();
    engine::store::LocalStore::closeAll();  // the store file is closed before its folder goes
    fs::remove_all(data);
}

void HomeRun::start(int width, int height) {
    // The runner comes first because the game starts on its runtime.
    runner = std::make_unique<engine::app::HeadlessRunner>(width, height);
    game = zumora::FWHandler::startStandalone(runner->runtime());
    runner->advance(1000);
    // On failure this returns from start alone, and the test body goes on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(registered(zumora::SplashScreenMediator::NAME));
    settle(1000);
}

void HomeRun::tapOn(const std::shared_ptr<engine::display::DisplayObject>& object, double ms) {
    ASSERT_TRUE(object);
    auto stage = runner->stage();
    // The bounds are taken in stage coordinates, whatever the object's parents do: a box at x =
    // 100 and 40 wide is tapped at x = 120.
    engine::gfx::Rectangle box = object->getBounds(stage.get());
    runner->tap(box.x + box.width / 2, box.y + box.height / 2);
    settle(ms);
}

// Any slot other than 1 reads the second player.
std::optional<nlohmann::json> HomeRun::player(int slot) const {
    return zumora::LocalStorage::getObjectClone(zumora::LocalStorage::STUDENT_INFO_DATA,
                                                slot == 1 ? zumora::SessionConstants::PLAYER1
                                                          : zumora::SessionConstants::PLAYER2);
}

// Gives an empty object when nothing is stored, so a test can look for keys without first checking
// that the record exists.
nlohmann::json HomeRun::appRecord() const {
    return zumora::LocalStorage::getObjectClone(zumora::LocalStorage::APP_DATA, zumora::LocalStorage::APP_DATA_KEY)
        .value_or(nlohmann::json::object());
}

bool HomeRun::registered(const std::string& screen) const { return facade->hasMediator(screen); }

std::shared_ptr<zumora::testing::TestScreen> HomeRun::standIn(const std::string& screen) const {
    return facade->retrieveMediator<zumora::testing::TestScreen>(screen);
}

// Hands the switch both the home screen and the name last noted as the new screen, then runs a
// second of frames so that the change can play out.
void HomeRun::backHome() {
    const std::string current = zumora::MvcHelper::newMediatorName;  // a copy: the switch rewrites it
    zumora::MvcHelper::registerMediator(zumora::SplashScreenMediator::NAME, current);
    settle(1000);
}

void HomeRun::snapshot(const std::string& name) {
    fs::path dir = testsupport::snapshotsDir("home");
    fs::create_directories(dir);
    // A picture that cannot be written fails the test but does not stop it.
    EXPECT_TRUE(runner->snapshot(dir / (name + ".png")));
}

}  // namespace hometest
