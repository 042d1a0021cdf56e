#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/OwnedCall.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureAtlas.h"

namespace zumora {

// The game's catalogue of full-screen pictures, atlases and bitmap fonts: queued at start-up
// for the run's mode and aspect class, loaded over frames behind the splash bar, then
// looked up by name for the whole run. Textures are shared: freeing the catalogue only drops
// its own references, so a picture still on screen stays valid.
class Assets {
public:
    Assets() = delete;

    static inline constexpr std::string_view REPORT_ATLAS = "ReportCardAssets";

    // One file of the queue.
    struct QueuedFile {
        enum class Kind { Picture, Atlas, Font };
        Kind kind;
        std::string name;             // catalogue name: the file name without extension
        std::filesystem::path path;   // the picture, the atlas's XML or the font's .fnt
    };

    // The files of the mode and aspect class, in queue order: root, folder, "/", file.
    static std::vector<QueuedFile> queueFor(bool hosted, const std::string& aspectRatio,
                                            const std::filesystem::path& root);
    // The root of the run's asset set: ROOT_PATH (or the install folder when empty) followed
    // by "FW/AssetsZU" on its own or "FW/AssetsFW" for a host.
    static std::filesystem::path assetRoot();

    // Queues the run's files and loads them over frames; the splash bar follows the ratio
    // and callback runs once, when the last file is done (a file that cannot be read is
    // skipped and logged).
    static void init(engine::anim::OwnedCall<void()> callback);
    // The picture of that name; null when none is loaded.
    static std::shared_ptr<engine::gfx::Texture> getTexture(const std::string& name);
    // The atlas of that name; null when none is loaded.
    static std::shared_ptr<engine::gfx::TextureAtlas> getTextureAtlas(const std::string& screenName);
    // Forgets every asset and the queue and unregisters the three fonts.
    static void disposeAll();
    // The load ratio reached so far (0 to 1).
    static double progress();
};

}  // namespace zumora
