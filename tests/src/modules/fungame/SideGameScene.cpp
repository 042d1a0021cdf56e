/*
 * Gives each test a small world for a side game level: paths, stage, silent audio and an open
 * visit are set up before the assets load. Time then moves by frames(), so a test decides when
 * timers, tweens and loads go on.
 */
#include "SideGameScene.h"

#include <filesystem>
#include <string>

#include "engine/anim/TimerQueue.h"
#include "engine/loop/FrameLoop.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame::testing {

void SideGameScene::SetUp() {
    engine::audio::AudioBackend::install(audio);
    Constants::ROOT_PATH = (std::filesystem::path(ZUMORA_RUNTIME_DIR) / "modules").string() + "/";
    Constants::displayRef = stage;
    Visit::begin();
    loadAssets();
}

void SideGameScene::loadAssets() {
    bool loaded = false;
    Assets::init(Assets::Callback::unowned([&](bool complete) { loaded = complete; }));
    // The limit of 20 frames turns a load that never reports into a failure instead of a hang.
    for (int i = 0; i < 20 && !loaded; ++i) frames(1);
    ASSERT_TRUE(loaded);
}

void SideGameScene::TearDown() { Assets::disposeAll(); }

void SideGameScene::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock goes first, so the timers and the frame loop see the new time.
        clock->advance(1000.0 / 60);
        engine::anim::TimerQueue::main()->update();
        engine::loop::FrameLoop::current().runFrame(1000.0 / 60);
    }
}

void SideGameScene::touch(double x, double y, const char* phase) { touches.processTouch(0, phase, x, y); }

void SideGameScene::tap(double x, double y) {
    touch(x, y, "began");
    touch(x, y, "ended");
}

}  // namespace zumora::fungame::testing
