/*
 * Loads queued files a few per frame and keeps the results in maps by name. The enqueue calls only
 * note paths; loadQueue() fixes the total and wakes the frame task, whose step() loads a batch and
 * reports the share done. A file that fails is logged and counted like a loaded one, so it cannot
 * hold up completion. The getters look only in the maps and do not start a load.
 */
#include "engine/assets/AssetQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureSource.h"

namespace engine::assets {
namespace fs = std::filesystem;

// A limit below 1 is raised to 1; with none, step() would load nothing and never finish.
AssetQueue::AssetQueue(int parallel)
    : maxParallel(std::max(1, parallel)), task(loop::FramePhase::Network, [this] { return step(); }) {}

// The task is the last member, so it is destroyed first, before the queue and maps its callback
// uses.
AssetQueue::~AssetQueue() = default;

void AssetQueue::enqueuePicture(const fs::path& png) { pending.push_back(Item{Kind::Picture, png, {}}); }
void AssetQueue::enqueueAtlas(const fs::path& png, const fs::path& xml) { pending.push_back(Item{Kind::Atlas, png, xml}); }
void AssetQueue::enqueueFont(const fs::path& png, const fs::path& fnt) { pending.push_back(Item{Kind::Font, png, fnt}); }
void AssetQueue::enqueueText(const fs::path& file) { pending.push_back(Item{Kind::Text, file, {}}); }

fs::path AssetQueue::resolve(const fs::path& path) {
    return path.is_absolute() ? path : (core::AppFolders::install() / path).lexically_normal();
}

void AssetQueue::loadQueue(Progress onProgress) {
    progress = std::move(onProgress);
    // done runs on from earlier loads until purge() clears it: with 4 files done and 6 more queued
    // the total is 10, and a first step of four reports 0.8.
    total = done + pending.size();
    loading = true;
    // Lies outside 0..1, so the first step reports whatever its ratio is; an empty queue reports 1
    // straight away.
    lastReported = -1;
    task.wake();
}

bool AssetQueue::step() {
    if (!loading) return false;
    int budget = maxParallel;
    while (budget-- > 0 && !pending.empty()) {
        Item item = pending.front();
        // Taken off the queue before loading, so a file that throws is not tried again.
        pending.erase(pending.begin());
        try {
            load(item);
        } catch (const std::exception& e) {
            core::Trace::log("assets", "asset skipped: " + item.main.filename().string() + ": " + e.what());
        }
        ++done;
    }
    double ratio = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    bool finished = pending.empty();
    if (finished) {
        ratio = 1.0;
        // Cleared before the report, so a handler that calls loadQueue() sets it again and nothing
        // below undoes that.
        loading = false;
    }
    if (ratio != lastReported) {
        lastReported = ratio;
        // Copied: the handler may queue and start another load from inside.
        Progress report = progress;
        if (report) report(ratio);
    }
    return !finished;
}

void AssetQueue::load(const Item& item) {
    // The key is the bare file name: "ui/menu.png" is kept as "menu", and a later file of the same
    // kind and name replaces it, whatever its folder.
    const std::string name = item.main.stem().string();
    fs::path main = resolve(item.main);
    auto skip = [&](const std::string& why) {
        core::Trace::once("asset:" + main.string(), "assets", "asset skipped: " + item.main.filename().string() + " " + why);
    };
    if (item.kind == Kind::Text) {
        auto text = core::readFile(main);
        if (!text) return skip("(missing or unreadable)");
        texts[name] = std::move(*text);
        return;
    }
    auto page = gfx::TextureSource::fromPng(main);
    if (!page) return skip("(picture missing or unreadable)");
    if (item.kind == Kind::Picture) {
        textures[name] = std::make_shared<gfx::Texture>(page);
        return;
    }
    auto description = core::readFile(resolve(item.description));
    if (!description) return skip("(description " + item.description.filename().string() + " missing)");
    if (item.kind == Kind::Atlas) {
        atlases[name] = gfx::TextureAtlas::fromXml(*description, page, name);
        return;
    }
    // The one picture is handed over as page 0.
    auto font = gfx::BitmapFont::parse(*description, {{0, page}});
    if (!font) return skip("(font description unreadable)");
    // A font without a name of its own goes by its file name. It is stored under both names for
    // getFont(), and the registered one is noted so that purge() can take it back.
    std::string fontName = font->name().empty() ? name : font->name();
    fonts[name] = font;
    fonts[fontName] = font;
    gfx::BitmapFont::registerFont(fontName, font);
    registeredFonts.push_back(fontName);
}

std::shared_ptr<gfx::Texture> AssetQueue::getTexture(const std::string& name) const {
    auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

std::shared_ptr<gfx::TextureAtlas> AssetQueue::getTextureAtlas(const std::string& name) const {
    auto found = atlases.find(name);
    return found == atlases.end() ? nullptr : found->second;
}

std::shared_ptr<gfx::BitmapFont> AssetQueue::getFont(const std::string& name) const {
    auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second;
}

std::optional<std::string> AssetQueue::getText(const std::string& name) const {
    auto found = texts.find(name);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

void AssetQueue::purge() {
    for (const auto& name : registeredFonts) gfx::BitmapFont::unregisterFont(name);
    registeredFonts.clear();
    // Atlases are disposed of even if someone still holds them, while a picture handed out earlier
    // lives on with its holder.
    for (auto& [name, atlas] : atlases) atlas->dispose();
    textures.clear();
    atlases.clear();
    fonts.clear();
    texts.clear();
    pending.clear();
    total = done = 0;
    loading = false;
    lastReported = -1;
    progress = nullptr;
}

}  // namespace engine::assets
