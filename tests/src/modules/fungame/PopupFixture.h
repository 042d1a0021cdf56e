#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Scope.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"

namespace fungametest {

// The side game's screen on the headless runner: its 1024 x 768 stage stretched over a screen
// of the given size, its assets loaded from the built tree, a visit begun and the players'
// records set up, as the side game has them when its level opens.
class SideGameScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the screen; coins below 0 leave that player out.
    void open(double coins1, double coins2 = -1, int width = 1024, int height = 768);
    // A tap at the centre of an object on the stage, then ms more of frames.
    void tapOn(const std::shared_ptr<engine::display::DisplayObject>& object, double ms = 0);
    void advance(double ms) { runner->advance(ms); }
    // Records the events of those types that the dispatcher sends, in order, into heard.
    void hear(engine::display::EventDispatcher& from, const std::vector<std::string>& types);
    std::string heardText() const;
    // The current frame as a PNG under the build tree's snapshots/fungame folder.
    void snapshot(const std::string& name);
    // What the side game draws on: the stage.
    engine::display::DisplayObjectContainer& layer() { return *runner->stage(); }

    std::filesystem::path data;
    std::unique_ptr<engine::app::HeadlessRunner> runner;
    std::vector<std::string> heard;
    engine::anim::Scope scope;
};

}  // namespace fungametest
