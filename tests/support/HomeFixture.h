#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/display/DisplayObject.h"
#include "support/FrameTestScreens.h"

namespace zumora {
class ApplicationFacade;
class FWHandler;
}  // namespace zumora

namespace hometest {

// The real standalone start-up on the headless runner, with the built asset tree, a fresh app
// storage and the real home screen and player form; every other screen is a small stand-in
// under its own name that records what it hears.
class HomeRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game on a screen of that size and runs until the home screen stands.
    void start(int width = 1024, int height = 768);
    // A tap at the centre of a display object of the GPU stage, then frames for ms.
    void tapOn(const std::shared_ptr<engine::display::DisplayObject>& object, double ms = 0);
    // Runs frames for ms.
    void settle(double ms) { runner->advance(ms); }
    // The stored player record of the slot, if any.
    std::optional<nlohmann::json> player(int slot) const;
    // The app record.
    nlohmann::json appRecord() const;
    bool registered(const std::string& screen) const;
    // The stand-in registered under the name, or null.
    std::shared_ptr<zumora::testing::TestScreen> standIn(const std::string& screen) const;
    // Registers the home screen again, as a screen returning to it does.
    void backHome();
    // A PNG of the current frame under the build tree's snapshots/home folder.
    void snapshot(const std::string& name);

    static inline const std::string DOMAIN_MAP = "MacrolevelScreenMediator";

    std::filesystem::path data;
    std::unique_ptr<engine::app::HeadlessRunner> runner;
    std::shared_ptr<zumora::ApplicationFacade> facade;
    std::shared_ptr<zumora::FWHandler> game;
    std::vector<std::string> deviceEvents;
    std::vector<std::pair<std::string, nlohmann::json>> logPosts;
};

}  // namespace hometest
