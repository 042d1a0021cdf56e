/*
 * Builds the start-up list of pictures, atlases and fonts and loads it one file per timer step, so
 * the splash bar can advance between files. init fills the queue and schedules the first step;
 * each step loads a file, updates the ratio and schedules the next, and the last one runs the
 * callback. Pictures and atlases stay in one static catalogue that the lookups read, while fonts
 * go to the engine's own registry. disposeAll clears the catalogue, unregisters the fonts and
 * makes a waiting step void.
 */
#include "star/Assets.h"

#include <map>

#include "AppConstants.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/AppFolders.h"
#include "engine/core/Trace.h"
#include "engine/gfx/BitmapFont.h"
#include "view/components/FWSplash.h"

namespace zumora {

namespace {

struct Catalogue {
    std::map<std::string, std::shared_ptr<engine::gfx::Texture>> pictures;
    std::map<std::string, std::shared_ptr<engine::gfx::TextureAtlas>> atlases;
    std::vector<Assets::QueuedFile> queue;
    // Index of the next file to load; the files before it have been tried, whether or not they
    // loaded.
    std::size_t next = 0;
    double ratio = 0;
    std::function<void()> callback;
    std::shared_ptr<engine::anim::Timer> step;
    // A new generation on every init or dispose, so a step left over from a disposed queue
    // does nothing.
    unsigned generation = 0;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// Has to name each font that queueFor lists: disposeAll unregisters by this list, and a font left
// out would stay registered.
constexpr const char* FONTS[] = {"casual", "dimboFW", "dimboFWHD"};

void loadOne(const Assets::QueuedFile& file) {
    Catalogue& c = catalogue();
    using Kind = Assets::QueuedFile::Kind;
    switch (file.kind) {
        case Kind::Picture: {
            auto texture = engine::gfx::Texture::fromPng(file.path);
            // A failed file is traced and passed over, so the queue still reaches its end. The map
            // is left as it was: getTexture then gives null for the name, or the picture an
            // earlier init loaded.
            if (texture && !texture->empty()) c.pictures[file.name] = texture;
            else engine::core::Trace::log("assets", "skipped " + file.path.string());
            break;
        }
        case Kind::Atlas: {
            auto atlas = engine::gfx::TextureAtlas::load(file.path);
            if (atlas && atlas->size() > 0) c.atlases[file.name] = atlas;
            else engine::core::Trace::log("assets", "skipped " + file.path.string());
            break;
        }
        case Kind::Font: {
            auto font = engine::gfx::BitmapFont::load(file.path);
            if (font) engine::gfx::BitmapFont::registerFont(file.name, font);
            else engine::core::Trace::log("assets", "skipped " + file.path.string());
            break;
        }
    }
}

// Declared ahead because runStep and scheduleNext refer to each other.
void scheduleNext(unsigned generation);

void runStep(unsigned generation) {
    Catalogue& c = catalogue();
    if (generation != c.generation) return;
    if (c.next < c.queue.size()) loadOne(c.queue[c.next++]);
    // next is already raised, so this file counts: the third of 7 gives 3/7, about 0.43, and the
    // last gives exactly 1. An empty queue counts as complete, which avoids 0/0.
    c.ratio = c.queue.empty() ? 1.0 : static_cast<double>(c.next) / static_cast<double>(c.queue.size());
    if (AppConstants::FW_SPLASH) AppConstants::FW_SPLASH->setProgress(c.ratio);
    if (c.next < c.queue.size()) {
        scheduleNext(generation);
        return;
    }
    // The queue's completion, reached once: the bar shows 1 and start-up goes on.
    auto done = std::move(c.callback);
    // The callback leaves the catalogue before it runs, so it may itself call init or disposeAll
    // without destroying the function being executed.
    c.callback = nullptr;
    if (done) done();
}

void scheduleNext(unsigned generation) {
    // The timer is kept so that disposeAll can stop it.
    catalogue().step = engine::anim::TimerQueue::main()->delayedCall(0, [generation] { runStep(generation); });
}

}  // namespace

std::vector<Assets::QueuedFile> Assets::queueFor(bool hosted, const std::string& aspectRatio,
                                                 const std::filesystem::path& root) {
    using Kind = QueuedFile::Kind;
    // Atlases and fonts come from two folders only, chosen by whether the aspect class contains
    // "HD", while pictures have a folder for each class.
    std::string atlasFolder = aspectRatio.find("HD") != std::string::npos ? "4X3HD" : "4X3";
    std::filesystem::path pictures = root / aspectRatio;
    std::filesystem::path atlases = root / atlasFolder;
    std::vector<QueuedFile> files = {
        {Kind::Picture, "gameBG", pictures / "gameBG.png"},
        {Kind::Picture, "redTint", pictures / "redTint.png"},
        {Kind::Picture, "TransitionScreen", pictures / "TransitionScreen.png"},
        {Kind::Atlas, "SplashScreenAssets", atlases / "SplashScreenAssets.xml"},
        {Kind::Font, "casual", atlases / "casual.fnt"},
        {Kind::Font, "dimboFW", atlases / "dimboFW.fnt"},
        {Kind::Font, "dimboFWHD", atlases / "dimboFWHD.fnt"},
    };
    // A hosted run queues 7 files, a standalone one 11.
    if (!hosted) {
        files.push_back({Kind::Atlas, "preLoad4", atlases / "preLoad4.xml"});
        files.push_back({Kind::Atlas, std::string(REPORT_ATLAS), atlases / "ReportCardAssets.xml"});
        files.push_back({Kind::Picture, "ReportScreen", pictures / "ReportScreen.png"});
        files.push_back({Kind::Picture, "SplashScreenBG", pictures / "SplashScreenBG.png"});
    }
    return files;
}

std::filesystem::path Assets::assetRoot() {
    // A ROOT_PATH that is set wins over the install folder: "data" gives data/FW/AssetsFW in a
    // hosted run.
    std::filesystem::path base =
        AppConstants::ROOT_PATH.empty() ? engine::core::AppFolders::install() : std::filesystem::path(AppConstants::ROOT_PATH);
    return base / "FW" / (AppConstants::isHosted() ? "AssetsFW" : "AssetsZU");
}

void Assets::init(std::function<void()> callback) {
    Catalogue& c = catalogue();
    // Voids the steps of an earlier init. Without this, a second init during loading could leave
    // two chains of steps advancing the same queue. Pictures and atlases already loaded are kept
    // until replaced by name.
    ++c.generation;
    c.queue = queueFor(AppConstants::isHosted(), AppConstants::aspectRatio, assetRoot());
    c.next = 0;
    c.ratio = 0;
    c.callback = std::move(callback);
    scheduleNext(c.generation);
}

std::shared_ptr<engine::gfx::Texture> Assets::getTexture(const std::string& name) {
    auto& pictures = catalogue().pictures;
    // find is used because operator[] would add an empty entry for an unknown name.
    auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : found->second;
}

std::shared_ptr<engine::gfx::TextureAtlas> Assets::getTextureAtlas(const std::string& screenName) {
    auto& atlases = catalogue().atlases;
    auto found = atlases.find(screenName);
    return found == atlases.end() ? nullptr : found->second;
}

void Assets::disposeAll() {
    Catalogue& c = catalogue();
    ++c.generation;
    if (c.step) c.step->stop();
    c.step.reset();
    // Only the catalogue's references go; a texture held elsewhere lives on with its holder.
    c.pictures.clear();
    c.atlases.clear();
    c.queue.clear();
    c.next = 0;
    c.ratio = 0;
    c.callback = nullptr;
    for (const char* font : FONTS) engine::gfx::BitmapFont::unregisterFont(font);
}

// Stays at 0 from init until the first step has run, and at 1 after the last until the next init
// or disposeAll.
double Assets::progress() { return catalogue().ratio; }

}  // namespace zumora
