/*
 * Loads the side game's pictures, atlases and font through one engine queue held in a
 * function-local static, and answers lookups from it. init empties the queue, fills it and starts
 * the load; once the reported ratio reaches 1, complete() decides what the callback is told.
 * Lookups made before the first init, or after the game-depth reset has dropped the queue, give
 * null.
 */
#include "modules/fungame/Assets.h"

#include <filesystem>
#include <span>

#include "engine/gfx/TextureAtlas.h"

#include "engine/core/RunState.h"
#include "engine/core/Trace.h"
#include "modules/fungame/Constants.h"

namespace zumora::fungame {

namespace {

std::unique_ptr<engine::assets::AssetQueue>& current() {
    static std::unique_ptr<engine::assets::AssetQueue> q;
    return q;
}

}  // namespace

void Assets::init(Callback callback) {
    // Purges what an earlier init left behind, so a restart fills an empty catalogue while reusing
    // the same queue object.
    disposeAll();
    if (!current()) current() = std::make_unique<engine::assets::AssetQueue>();
    auto& q = *current();
    std::filesystem::path root = std::filesystem::path(Constants::ROOT_PATH + FOLDER);
    q.enqueuePicture(root / "funBG.png");
    q.enqueueAtlas(root / "level1_sp.png", root / "level1_sp.xml");
    q.enqueueAtlas(root / "hero.png", root / "hero.xml");
    q.enqueueFont(root / "fgdimbo.png", root / "fgdimbo.fnt");
    q.loadQueue([callback = std::move(callback)](double ratio) {
        // Progress below 1 is passed over, so the callback hears of the end of the load and not of
        // each step.
        if (ratio < 1) return;
        bool ok = complete();
        if (!ok) engine::core::Trace::log("fungame", "the side game's assets are not all there");
        callback(ok);
    });
}

bool Assets::complete() {
    auto& q = current();
    // Both atlases are tested here because has() below dereferences them without a check of its
    // own.
    if (!(q && q->getTexture(BACKGROUND) && q->getTextureAtlas(LEVEL_ATLAS) && q->getTextureAtlas(HERO_ATLAS) &&
          q->getFont(FONT)))
        return false;
    // The pictures a run cannot do without; any other missing picture shows as a placeholder.
    auto has = [&](const char* atlas, std::span<const char* const> names) {
        // Stops at the first lacking entry, so the log names one even when several are absent.
        for (const char* name : names) {
            if (q->getTextureAtlas(atlas)->getTexture(name)) continue;
            engine::core::Trace::log("fungame", std::string("the atlas ") + atlas + " lacks " + name);
            return false;
        }
        return true;
    };
    return has(LEVEL_ATLAS, REQUIRED_LEVEL) && has(HERO_ATLAS, REQUIRED_HERO);
}

std::shared_ptr<engine::gfx::Texture> Assets::getTexture(const std::string& name) {
    return current() ? current()->getTexture(name) : nullptr;
}

std::shared_ptr<engine::gfx::TextureAtlas> Assets::getTextureAtlas(const std::string& name) {
    return current() ? current()->getTextureAtlas(name) : nullptr;
}

engine::assets::AssetQueue* Assets::queue() { return current().get(); }

void Assets::disposeAll() {
    // Emptied, not deleted: the queue may be reporting its completion right now.
    if (current()) current()->purge();
}

namespace {
// Unlike disposeAll, this reset also drops the queue object, so the next init makes a new one.
[[maybe_unused]] const bool assetsReset =
    engine::core::RunState::add("side-game assets", engine::core::RunState::Depth::Game, [] {
    Assets::disposeAll();
    current().reset();
});
}  // namespace

}  // namespace zumora::fungame
