/*
 * Puts a root container on the runtime's classic stage, hands it to the guest inside a constants
 * record, and turns the events that come back on that stage into text lines. The constructor
 * registers the listeners before start() can run, so events sent during start-up are caught too.
 * An event goes from its listener to record(), which stores the line and passes it to onEvent;
 * setProgress payloads become JSON on the way. The destructor takes the listeners off again.
 */
#include "GuestHost.h"

#include "root/FWHandler.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/Stage.h"
#include "model/platform/LevelSummaryVO.h"

namespace zumora {

namespace {

using nlohmann::json;

json itemJson(const PlatformItemVO& item) {
    return {{"itemID", item.itemID},     {"toid", item.toid},
            {"isCorret", item.isCorret}, {"coins", item.coins},
            {"noOfAttempts", item.noOfAttempts}, {"reactionTime", item.reactionTime},
            {"item_pos", item.item_pos}, {"timestamp", item.timestamp}};
}

// JSON has no NaN, so a NaN currentStars is written as null, while 2.5 stays 2.5.
json microJson(const PlatformMicroVO& micro) {
    return {{"microno", micro.microno},
            {"xmlPath", micro.xmlPath},
            {"status", micro.status},
            {"currentStars", std::isnan(micro.currentStars) ? json(nullptr) : json(micro.currentStars)},
            {"coins", micro.coins}};
}

}  // namespace

GuestHost::GuestHost(engine::app::Runtime& runtime)
    : classicStage(runtime.classicStage()),
      gpuStage(runtime.stage()),
      screenWidth(runtime.screenWidth()),
      screenHeight(runtime.screenHeight()) {
    root = std::make_shared<engine::display::DisplayObjectContainer>();
    classicStage->addChild(root);
    auto stage = classicStage;
    for (const char* type : {"ASSETS_LOADED", "onComplete"}) {
        std::string name = type;
        listeners.emplace_back(name, stage->addEventListener(name, [this, name](engine::display::Event&) { record(name); }));
    }
    listeners.emplace_back("setProgress", stage->addEventListener("setProgress", [this](engine::display::Event& event) {
        // A plain Event under this name carries no custom data; the cast gives null and the line
        // reads "setProgress null".
        auto* custom = dynamic_cast<engine::display::CustomEvent*>(&event);
        json payload = custom ? payloadJson(custom->customData()) : json(nullptr);
        record("setProgress " + payload.dump());
    }));
}

// The lambdas hold a bare this and the stage is shared, so it may outlive the host; a listener
// left on it would call into a destroyed object.
GuestHost::~GuestHost() {
    for (const auto& [type, token] : listeners) classicStage->removeEventListener(type, token);
}

GameConstants GuestHost::constantsFor(const Options& options) const {
    GameConstants record;
    record.stageRef = root;
    record.stage = classicStage;
    record.displayRef = gpuStage;
    double w = screenWidth, h = screenHeight;
    json& v = record.values;
    v["PLATFORM_MODE"] = options.mode;
    v["SCREEN_WIDTH"] = w;
    v["SCREEN_HEIGHT"] = h;
    v["DEVICE_WIDTH"] = 1024;
    v["DEVICE_HEIGHT"] = 768;
    v["ASPECT_RATIO"] = "4x3";
    v["VIEWPORT"] = {{"x", 0}, {"y", 0}, {"width", w}, {"height", h}};
    v["MUSIC_FLAG"] = options.music;
    v["SOUND_FLAG"] = options.sound;
    v["DEVICE"] = "desktop";
    v["xOffset"] = 0;
    // Empty options leave their key out instead of storing an empty value.
    if (!options.rootPath.empty()) v["ROOT_PATH"] = options.rootPath;
    if (!options.levelXml.empty()) v["LEVEL_XML"] = options.levelXml;
    // Numbers start at 1 and are strings: two paths give microno "1", unlocked, and "2", locked.
    if (!options.levelPaths.empty()) {
        json list = json::array();
        for (std::size_t i = 0; i < options.levelPaths.size(); ++i)
            list.push_back({{"microno", std::to_string(i + 1)},
                            {"xmlPath", options.levelPaths[i]},
                            {"status", i == 0 ? "unlocked" : "locked"},
                            {"coins", 0}});
        v["MICRO_DATA"] = list;
    }
    return record;
}

void GuestHost::start(const Options& options) { guest = FWHandler::startGuest(constantsFor(options)); }

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the accepted
// types are tried in turn. A null shared_ptr ends as JSON null, like an unknown type.
json GuestHost::payloadJson(const std::any& customData) {
    if (const auto* direct = std::any_cast<json>(&customData)) return *direct;
    const LevelSummaryVO* summary = std::any_cast<LevelSummaryVO>(&customData);
    if (!summary) {
        if (const auto* shared = std::any_cast<std::shared_ptr<LevelSummaryVO>>(&customData)) summary = shared->get();
    }
    if (!summary) return nullptr;
    json items = json::array(), micros = json::array();
    for (const auto& item : summary->itemData) items.push_back(itemJson(item));
    for (const auto& micro : summary->microData) micros.push_back(microJson(micro));
    return {{"microno", summary->microno},   {"stars", summary->stars},
            {"coins", summary->coins},       {"totalTime", summary->totalTime},
            {"totalQues", summary->totalQues}, {"totalCorrect", summary->totalCorrect},
            {"totRxntime", summary->totRxntime}, {"itemData", items},
            {"microData", micros}};
}

void GuestHost::record(std::string line) {
    // Stored first, so a callback that reads events() already finds this line.
    received.push_back(line);
    if (onEvent) onEvent(line);
}

}  // namespace zumora
