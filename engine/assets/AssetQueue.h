#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureAtlas.h"
#include "engine/loop/FrameTask.h"

namespace engine::assets {

// Loads the files of a catalogue spread over frames, so a loading bar can move: pictures,
// atlases with their XML, bitmap fonts with their page, and text files. Each asset is kept
// under its file name without extension; a font is also registered for text fields under its
// own name. A file that cannot be loaded is logged and skipped, and loading still completes.
// Relative paths are taken under the installed tree.
class AssetQueue {
public:
    // Called with the share of files done (0..1): once per frame that moved it, and exactly
    // once with 1 when everything is done.
    using Progress = std::function<void(double ratio)>;

    // Files loaded per frame unless told otherwise.
    static inline constexpr int DEFAULT_PARALLEL = 4;

    explicit AssetQueue(int maxParallel = DEFAULT_PARALLEL);
    ~AssetQueue();
    AssetQueue(const AssetQueue&) = delete;
    AssetQueue& operator=(const AssetQueue&) = delete;

    // Queues a picture (PNG).
    void enqueuePicture(const std::filesystem::path& png);
    // Queues an atlas: its page and its XML description.
    void enqueueAtlas(const std::filesystem::path& png, const std::filesystem::path& xml);
    // Queues a bitmap font: its page and its BMFont text file.
    void enqueueFont(const std::filesystem::path& png, const std::filesystem::path& fnt);
    // Queues a text file (level and list files).
    void enqueueText(const std::filesystem::path& file);
    // Files queued and not yet loaded.
    std::size_t queued() const { return pending.size(); }

    // Starts loading what is queued; the run's frame loop moves it on from the next frame.
    void loadQueue(Progress onProgress);
    // One frame's share of loading (at most the parallel limit of files); true while more
    // remains. The frame loop calls it; headless tools and tests may call it themselves.
    bool step();
    // True between loadQueue and the completion report.
    bool isLoading() const { return loading; }

    // A loaded picture by name; null when none.
    std::shared_ptr<gfx::Texture> getTexture(const std::string& name) const;
    // A loaded atlas by name; null when none.
    std::shared_ptr<gfx::TextureAtlas> getTextureAtlas(const std::string& name) const;
    // A loaded font by file name or font name; null when none.
    std::shared_ptr<gfx::BitmapFont> getFont(const std::string& name) const;
    // A loaded text file by name; nothing when none.
    std::optional<std::string> getText(const std::string& name) const;
    // Frees every asset, unregisters the fonts it registered and forgets the queue.
    void purge();

private:
    enum class Kind { Picture, Atlas, Font, Text };
    struct Item {
        Kind kind;
        std::filesystem::path main;
        std::filesystem::path description;
    };
    void load(const Item& item);
    static std::filesystem::path resolve(const std::filesystem::path& path);

    int maxParallel;
    std::vector<Item> pending;
    std::size_t total = 0, done = 0;
    bool loading = false;
    double lastReported = -1;
    Progress progress;
    std::map<std::string, std::shared_ptr<gfx::Texture>> textures;
    std::map<std::string, std::shared_ptr<gfx::TextureAtlas>> atlases;
    std::map<std::string, std::shared_ptr<gfx::BitmapFont>> fonts;
    std::map<std::string, std::string> texts;
    std::vector<std::string> registeredFonts;
    loop::FrameTask task;
};

}  // namespace engine::assets
