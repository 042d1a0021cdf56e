/*
 * Checks that XmlLoader::loadXml answers through callbacks on a later frame, with the text or
 * through the failure path. A manual clock replaces the real one, so nothing is due until
 * nextFrames moves time on and updates the main timer queue. Callbacks are bound to a Scope, and
 * ending it silences them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/Scope.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "model/XmlLoader.h"

namespace {

// The clock moves before each update, because the queue runs what is due at the clock's current
// time.
void nextFrames(engine::core::ManualClock& clock) {
    for (int i = 0; i < 2; ++i) {
        clock.advance(17);
        engine::anim::TimerQueue::main()->update();
    }
}

TEST(XmlLoader, TextArrivesOnALaterFrame) {
    auto clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped(clock);
    auto path = std::filesystem::temp_directory_path() / ("zumora-xml-" + std::to_string(::getpid()) + ".xml");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load starts.
    std::ofstream(path) << "<level/>";
    std::string got;
    engine::anim::Scope scope;
    zumora::XmlLoader::loadXml(path, {scope, [&](const std::string& text) { got = text; }});
    EXPECT_TRUE(got.empty());
    nextFrames(*clock);
    EXPECT_EQ(got, "<level/>");
    std::filesystem::remove(path);
}

// A file that cannot be read used to give no callback at all, and the level list waited for ever.
TEST(XmlLoader, RegressionUnreadableFileCallsTheFailurePath) {
    auto clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped(clock);
    // Must exist before the load to catch the message it traces.
    engine::core::TraceCapture trace;
    int loaded = 0, failed = 0;
    engine::anim::Scope scope;
    zumora::XmlLoader::loadXml("/nonexistent/zumora/level.xml", {scope, [&](const std::string&) { ++loaded; }},
                               {scope, [&] { ++failed; }});
    nextFrames(*clock);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(trace.contains("level.xml"));
}

// The level list may be left before its file arrives: neither callback reaches it then.
TEST(XmlLoader, CallerGoneBeforeTheFileArrivesHearsNothing) {
    auto clock = std::make_shared<engine::core::ManualClock>();
    engine::core::ScopedClock scoped(clock);
    auto path = std::filesystem::temp_directory_path() / ("zumora-xml-gone-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(path) << "<level/>";
    // Declared outside the block because the callbacks refer to it and must not outlive it.
    int calls = 0;
    {
        engine::anim::Scope scope;
        zumora::XmlLoader::loadXml(path, {scope, [&](const std::string&) { ++calls; }}, {scope, [&] { ++calls; }});
        // A second load that fails, so both the success and the failure path are pending when the
        // scope ends.
        zumora::XmlLoader::loadXml("/nonexistent/zumora/level.xml", {scope, [&](const std::string&) { ++calls; }},
                                   {scope, [&] { ++calls; }});
        scope.end();
    }
    nextFrames(*clock);
    EXPECT_EQ(calls, 0);
    // Removed only after the frames have run, so the first load is not turned into a failure by a
    // missing file.
    std::filesystem::remove(path);
}

}  // namespace
