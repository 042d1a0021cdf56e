/*
 * Sorts a reported screen size into one of the supported aspect classes, and keeps the listeners
 * the game put on a host's display. Each listener is stored with its type and token, since removal
 * needs both, so the display must still be set when they are dropped.
 */
#include "frame/DisplayBootstrap.h"

#include <algorithm>
#include <cmath>
#include "engine/core/RunState.h"

namespace zumora {

DisplayBootstrap::Resolution DisplayBootstrap::resolve(double reportedWidth, double reportedHeight) {
    Resolution out;
    out.screenWidth = std::max(reportedWidth, reportedHeight);
    out.screenHeight = std::min(reportedWidth, reportedHeight);
    // A height of 0, as from an empty report, counts as 4/3 instead of dividing by zero.
    double r = out.screenHeight > 0 ? out.screenWidth / out.screenHeight : 4.0 / 3.0;
    double d43 = std::fabs(r - 4.0 / 3.0);
    double d169 = std::fabs(r - 16.0 / 9.0);
    double d32 = std::fabs(r - 3.0 / 2.0);
    // For 1280 x 800 the ratio is 1.6, which is 0.27 from 4/3, 0.18 from 16/9 and 0.1 from 3/2, so
    // the last branch takes it.
    if (d43 <= d169 && d43 <= d32) {
        bool hd = out.screenWidth >= 2048;
        out.aspectRatio = hd ? "4X3HD" : "4X3";
        out.deviceWidth = hd ? 2048 : 1024;
        out.deviceHeight = hd ? 1536 : 768;
        out.splashFrame = out.aspectRatio;
    } else if (d169 <= d32) {
        out.aspectRatio = "16X9";
        out.deviceWidth = 1136;
        out.deviceHeight = 640;
        out.splashFrame = "16X9";
    } else {
        out.aspectRatio = "3X2";
        out.deviceWidth = 960;
        out.deviceHeight = 640;
        out.splashFrame = out.screenWidth == 960 ? "3X2HD" : "3X2";
    }
    return out;
}

void DisplayBootstrap::addHostListener(const std::string& type, engine::display::EventDispatcher::Listener listener) {
    if (!hostDisplay) return;
    hostListeners.emplace_back(type, hostDisplay->addEventListener(type, std::move(listener)));
}

void DisplayBootstrap::dropHostListeners() {
    if (hostDisplay)
        for (const auto& [type, token] : hostListeners) hostDisplay->removeEventListener(type, token);
    hostListeners.clear();
}

namespace {
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("DisplayBootstrap", engine::core::RunState::Depth::Game, [] {
        // Goes before the reset below: without the display only the list would be emptied and the
        // listeners would stay attached.
        DisplayBootstrap::dropHostListeners();
        DisplayBootstrap::hostDisplay.reset();
    });
}  // namespace

}  // namespace zumora
