/*
 * Decides which pictures, atlases and fonts a run needs, loads them through one queue and answers
 * lookups by name from it. init builds the file list from the mode, aspect ratio and root folder,
 * then hands each file to a fresh queue, whose progress reports drive the stored ratio, the splash
 * bar and finally the caller's callback. The queue and the ratio are function-local statics shared
 * by all the methods; disposeAll clears both, after which lookups give null until init runs again.
 */
#include "view/display/Assets.h"

#include "model/AppConstants.h"
#include "engine/assets/AssetQueue.h"
#include "engine/core/AppFolders.h"
#include "view/components/FWSplash.h"
#include "engine/core/RunState.h"
#include "view/components/Overlays.h"

namespace zumora {

namespace {

// The run's one queue; a new one for every init, so a report left over from a freed
// catalogue reaches nothing.
std::shared_ptr<engine::assets::AssetQueue>& queue() {
    static std::shared_ptr<engine::assets::AssetQueue> q;
    return q;
}

double& ratio() {
    static double r = 0;
    return r;
}

}  // namespace

std::vector<Assets::QueuedFile> Assets::queueFor(bool hosted, const std::string& aspectRatio,
                                                 const std::filesystem::path& root) {
    using Kind = QueuedFile::Kind;
    // Atlases and fonts come in two sets only, chosen by whether the aspect ratio's name contains
    // "HD"; pictures come from the folder named after the aspect ratio itself.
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
    // A hosted run queues the seven files above; a run on its own adds these four, eleven in all.
    if (!hosted) {
        files.push_back({Kind::Atlas, "preLoad4", atlases / "preLoad4.xml"});
        files.push_back({Kind::Atlas, std::string(REPORT_ATLAS), atlases / "ReportCardAssets.xml"});
        files.push_back({Kind::Picture, "ReportScreen", pictures / "ReportScreen.png"});
        files.push_back({Kind::Picture, "SplashScreenBG", pictures / "SplashScreenBG.png"});
    }
    return files;
}

std::filesystem::path Assets::assetRoot() {
    std::filesystem::path base =
        AppConstants::ROOT_PATH.empty() ? engine::core::AppFolders::install() : std::filesystem::path(AppConstants::ROOT_PATH);
    return base / "FW" / (AppConstants::isHosted() ? "AssetsFW" : "AssetsZU");
}

void Assets::init(engine::anim::OwnedCall<void()> callback) {
    // The old queue is purged before it is replaced, and the ratio returns to 0 so that progress
    // does not show the previous load.
    if (queue()) queue()->purge();
    queue() = std::make_shared<engine::assets::AssetQueue>();
    ratio() = 0;
    using Kind = QueuedFile::Kind;
    for (const QueuedFile& file : queueFor(AppConstants::isHosted(), AppConstants::aspectRatio, assetRoot())) {
        // An atlas or font needs its image page as well as its description; the page has the same
        // path with another extension, so casual.fnt pairs with casual.png.
        std::filesystem::path page = std::filesystem::path(file.path).replace_extension(".png");
        switch (file.kind) {
            case Kind::Picture: queue()->enqueuePicture(file.path); break;
            case Kind::Atlas: queue()->enqueueAtlas(page, file.path); break;
            case Kind::Font: queue()->enqueueFont(page, file.path); break;
        }
    }
    queue()->loadQueue([callback = std::move(callback)](double r) {
        // Stored before the callback runs, so code started from there already reads the final
        // ratio.
        ratio() = r;
        // The splash is looked up at each report, so loading goes on whether or not one is
        // present.
        if (Overlays::shared().FW_SPLASH) Overlays::shared().FW_SPLASH->setProgress(r);
        // The queue reports 1 exactly once, at its completion; start-up goes on from there.
        if (r >= 1) callback();
    });
}

std::shared_ptr<engine::gfx::Texture> Assets::getTexture(const std::string& name) {
    return queue() ? queue()->getTexture(name) : nullptr;
}

std::shared_ptr<engine::gfx::TextureAtlas> Assets::getTextureAtlas(const std::string& screenName) {
    return queue() ? queue()->getTextureAtlas(screenName) : nullptr;
}

void Assets::disposeAll() {
    if (queue()) queue()->purge();
    // Dropping the pointer is what makes the lookups return null instead of asking a purged queue.
    queue().reset();
    ratio() = 0;
}

double Assets::progress() { return ratio(); }

namespace {
// The catalogue is freed; the next start-up loads it again.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("Assets", engine::core::RunState::Depth::Game, [] {
        Assets::disposeAll();
    });
}  // namespace

}  // namespace zumora
