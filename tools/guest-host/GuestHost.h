#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/EventDispatcher.h"
#include "model/platform/GameConstants.h"

namespace zumora {

class FWHandler;

// A host that runs the game as its guest in the same process, the way a host application
// would: it hands over its displays, sizes, switches and a level file or level list, and
// reports each event the guest sends back ("ASSETS_LOADED", "setProgress" with its payload
// as JSON, "onComplete"), one line each. The test host of the hosted modes, and the engine of
// bin/zumora-host.
class GuestHost {
public:
    struct Options {
        std::string mode;                    // "MICRO", "PARENT" or "CONTENT"
        std::string levelXml;                // PARENT and CONTENT: the level file's text
        std::vector<std::string> levelPaths; // MICRO: the level files, level 1 first
        bool music = true;
        bool sound = true;
        std::string rootPath;                // where the guest's FW/AssetsFW lies (read only)
    };

    explicit GuestHost(engine::app::Runtime& runtime);
    ~GuestHost();

    // The constants record the host hands over for these options.
    GameConstants constantsFor(const Options& options) const;
    // Starts the guest with these options.
    void start(const Options& options);
    // Every event received so far, one line each.
    const std::vector<std::string>& events() const { return received; }
    // Called for each line as it arrives (the command-line host prints it).
    std::function<void(const std::string& line)> onEvent;

    // The host's classic root, as handed to the guest.
    const std::shared_ptr<engine::display::DisplayObjectContainer>& classicRoot() const { return root; }

    // A payload of "setProgress" as JSON: a level summary, a JSON record, or null.
    static nlohmann::json payloadJson(const std::any& customData);

private:
    void record(std::string line);

    // Held, not borrowed: the host may outlive the runtime that made them.
    std::shared_ptr<engine::display::Stage> classicStage;
    std::shared_ptr<engine::display::Stage> gpuStage;
    double screenWidth, screenHeight;
    std::shared_ptr<engine::display::DisplayObjectContainer> root;
    std::vector<std::pair<std::string, engine::display::EventDispatcher::Token>> listeners;
    std::vector<std::string> received;
    std::shared_ptr<FWHandler> guest;
};

}  // namespace zumora
