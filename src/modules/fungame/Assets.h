#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/OwnedCall.h"
#include "engine/assets/AssetQueue.h"

namespace zumora::fungame {

// The side game's asset catalogue: seven files under ROOT_PATH + "FG/assets/" (the backdrop,
// the level and hero atlases, the bitmap font "fgdimbo"), each named by its file name without
// extension. Textures are shared, so a picture still on screen keeps its texture after
// disposeAll.
class Assets {
public:
    static inline constexpr const char* FOLDER = "FG/assets/";
    static inline constexpr const char* LEVEL_ATLAS = "level1_sp";
    static inline constexpr const char* HERO_ATLAS = "hero";
    static inline constexpr const char* BACKGROUND = "funBG";
    static inline constexpr const char* FONT = "fgdimbo";

    // The atlas entries a run cannot do without (the walls, coins, the pause button, the
    // bubbles and the hero's first frames); the load is incomplete without them.
    static inline constexpr std::array<const char*, 7> REQUIRED_LEVEL = {
        "hill10000", "hill20000", "hill30000", "hill40000", "coin0000", "pauseBtn0000", "bubbleParticle0000"};
    static inline constexpr std::array<const char*, 3> REQUIRED_HERO = {"idle0000", "fly0000", "hit0000"};

    // What the load reports: true when every file is in, false when one is missing (logged).
    using Callback = engine::anim::OwnedCall<void(bool complete)>;

    // Queues the seven files and loads them over the next frames; the callback runs once.
    static void init(Callback callback);
    // True when the backdrop, both atlases with their required entries and the font are in the
    // catalogue.
    static bool complete();

    static std::shared_ptr<engine::gfx::Texture> getTexture(const std::string& name);
    static std::shared_ptr<engine::gfx::TextureAtlas> getTextureAtlas(const std::string& name);
    // The queue, for tools and tests that move the load on themselves.
    static engine::assets::AssetQueue* queue();

    // Unregisters the font and empties the catalogue and the queue.
    static void disposeAll();
};

}  // namespace zumora::fungame
