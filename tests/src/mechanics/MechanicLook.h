#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AppFolders.h"
#include "root/FWHandler.h"
#include "support/PlayFixture.h"
#include "view/display/Assets.h"

namespace zumora::testing {

// What the tests that look at a mechanic on the game screen share: the real standalone start-up
// with the built art, a level opened from the home screen, and the mechanic's views kept as the
// game makes them.
class MechanicLook : public PlayFixture {
protected:
    using PlayFixture::PlayFixture;
    void TearDown() override {
        PlayFixture::TearDown();
        Assets::disposeAll();
        engine::core::AppFolders::reset();
    }
    // The start-up, its art loaded.
    void startWithBuiltArt() {
        engine::core::AppFolders::setInstall(ZUMORA_RUNTIME_DIR);
        started = FWHandler::startStandalone(runner.runtime());
        runner.advance(1500);
    }
    // The level text becomes the level of a game screen that follows the home screen; its first
    // question is built at once and comes in as the screen's frames run.
    void registerLevel(const std::string& xml) {
        sources->text = xml;
        LevelProxy::setSources(sources);
        facade->registerProxy(std::make_shared<LevelProxy>());
    }
    void openGameScreen() { MvcHelper::registerMediator(GameScreenMediator::NAME, "SplashScreenMediator", false); }
    void openLevel(const std::string& xml) {
        registerLevel(xml);
        openGameScreen();
    }
    // The text of a packaged level file (under FW/xml/ of the built game); empty, and a
    // failure, when there is none.
    static std::string packagedLevel(const std::string& file) {
        std::ifstream in(std::string(ZUMORA_RUNTIME_DIR) + "/FW/xml/" + file);
        EXPECT_TRUE(in) << file << ": the packaged levels are built with the game";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The mechanic's views are made as the game makes them; shown keeps the newest.
    template <typename V>
    void watch(std::weak_ptr<V>& shown) {
        MechanicViews::add(V::NAME, [&shown](const std::shared_ptr<QuestionVO>& q) {
            auto view = V::create(q);
            shown = view;
            return view;
        });
    }

    std::shared_ptr<FWHandler> started;
};

}  // namespace zumora::testing
