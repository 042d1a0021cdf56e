#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/display/DisplayObject.h"
#include "model/PlayerResetListener.h"
#include "screens/home/HomeOverlays.h"
#include "services/backend/RecordLog.h"
#include "services/requests/RequestOverlay.h"

// Implementations of the game's interfaces that hand each call to a function, for fixtures that
// record or replace what the game would reach through them:
//   RecordLog::give(std::make_shared<LogTo>([this](auto& suffix, auto& record) { ... }));
namespace zumora::testing {

struct LogTo : RecordLog {
    using To = std::function<void(const std::string& suffix, const nlohmann::json& record)>;
    explicit LogTo(To to) : to(std::move(to)) {}
    void post(const std::string& suffix, const nlohmann::json& record) override { to(suffix, record); }
    To to;
};

struct OverlayTo : RequestOverlay {
    using To = std::function<void(bool visible)>;
    explicit OverlayTo(To to) : to(std::move(to)) {}
    void show(bool visible) override { to(visible); }
    To to;
};

struct ResetsTo : PlayerResetListener {
    using To = std::function<void(std::string_view playerKey)>;
    explicit ResetsTo(To to) : to(std::move(to)) {}
    void playerReset(std::string_view playerKey) override { to(playerKey); }
    To to;
};

// The home screen's gate made by a function (null: no gate); the feedback form still comes from
// the overlays given before (the game's own, when the registrations ran).
struct GateFrom : HomeOverlays {
    using Make = std::function<std::shared_ptr<engine::display::DisplayObject>()>;
    static void give(Make make) {
        auto gate = std::make_shared<GateFrom>();
        gate->make = std::move(make);
        gate->before = HomeOverlays::give(gate);
    }
    std::shared_ptr<engine::display::DisplayObject> gate() override { return make ? make() : nullptr; }
    std::shared_ptr<engine::display::DisplayObject> feedback() override { return before ? before->feedback() : nullptr; }
    Make make;
    std::shared_ptr<HomeOverlays> before;
};

}  // namespace zumora::testing
