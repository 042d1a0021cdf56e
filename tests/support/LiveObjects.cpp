/*
 * Takes a snapshot of how many engine objects exist and compares a later one with it, kind by
 * kind. A test holds the first snapshot and passes it to backTo(), which takes the second itself.
 */
#include "support/LiveObjects.h"

#include <string>

#include "engine/anim/ClockItem.h"
#include "engine/anim/Scope.h"
#include "engine/anim/Timer.h"
#include "engine/core/LiveCount.h"
#include "engine/display/DisplayObject.h"
#include "engine/mvc/Mediator.h"
#include "engine/net/HttpClient.h"

namespace zumora::testing {

LiveObjects LiveObjects::now() {
    using engine::core::LiveCounted;
    LiveObjects counts;
    counts.displayObjects = LiveCounted<engine::display::DisplayObject>::liveCount();
    counts.mediators = LiveCounted<engine::mvc::Mediator>::liveCount();
    counts.scopes = LiveCounted<engine::anim::Scope>::liveCount();
    counts.clockItems = LiveCounted<engine::anim::ClockItem>::liveCount();
    counts.timers = LiveCounted<engine::anim::Timer>::liveCount();
    // Requests are counted by what the shared client has pending, not by live instances.
    counts.requests = engine::net::HttpClient::shared().pending();
    return counts;
}

::testing::AssertionResult LiveObjects::backTo(const LiveObjects& start) {
    // One snapshot serves all the checks, so they describe the same moment.
    const LiveObjects counts = now();
    std::string changed;
    // Growth and shrinkage both count as changes, and all of them are gathered into one message,
    // such as "mediators 2 -> 3, timers 0 -> 1".
    auto check = [&](const char* kind, std::size_t then, std::size_t nowCount) {
        if (then != nowCount)
            changed += std::string(changed.empty() ? "" : ", ") + kind + " " + std::to_string(then) + " -> " +
                       std::to_string(nowCount);
    };
    check("display objects", start.displayObjects, counts.displayObjects);
    check("mediators", start.mediators, counts.mediators);
    check("scopes", start.scopes, counts.scopes);
    check("tweens and delayed calls", start.clockItems, counts.clockItems);
    check("timers", start.timers, counts.timers);
    check("requests out", start.requests, counts.requests);
    if (changed.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "left behind: " << changed;
}

}  // namespace zumora::testing
