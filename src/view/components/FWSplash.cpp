#include "view/components/FWSplash.h"

#include <algorithm>
#include <array>

#include "engine/core/AppFolders.h"
#include "engine/display/Image.h"
#include "engine/gfx/Texture.h"

namespace zumora {

namespace {

constexpr std::array<const char*, 5> LABELS = {"4X3", "4X3HD", "16X9", "3X2", "3X2HD"};
constexpr double BAR_X = 262, BAR_Y = 660, BAR_W = 500, BAR_H = 18;

}  // namespace

FWSplash::FWSplash() {
    setName("FW_SPLASH");
    track = std::make_shared<engine::display::Quad>(BAR_W + 8, BAR_H + 8, 0x1A3A5C);
    track->setX(BAR_X - 4);
    track->setY(BAR_Y - 4);
    bar = std::make_shared<engine::display::Quad>(BAR_W, BAR_H, 0xFFC83D);
    bar->setName("loader");
    bar->setX(BAR_X);
    bar->setY(BAR_Y);
    bar->setScaleX(0);
    gotoAndStop("4X3");
}

// The frame's artwork is the home-screen background of the frame's own aspect folder, drawn
// over the 1024 x 768 of the classic layer; without it a plain sky colour stands in.
std::shared_ptr<engine::display::DisplayObject> FWSplash::frameFor(const std::string& label) const {
    std::string folder = label == "3X2HD" ? "3X2" : label;
    auto path = engine::core::AppFolders::install() / "FW" / "AssetsZU" / folder / "SplashScreenBG.png";
    auto texture = engine::gfx::Texture::fromPng(path);
    if (texture && !texture->empty()) {
        auto image = std::make_shared<engine::display::Image>(texture);
        image->setWidth(1024);
        image->setHeight(768);
        return image;
    }
    return std::make_shared<engine::display::Quad>(1024, 768, 0x3FA9E0);
}

void FWSplash::gotoAndStop(const std::string& label) {
    if (std::find(LABELS.begin(), LABELS.end(), label) == LABELS.end()) return;
    if (label == frameLabel && frame) return;
    frameLabel = label;
    if (frame) removeChild(frame, true);
    frame = frameFor(label);
    addChildAt(frame, 0);
    addChild(track);
    addChild(bar);
}

void FWSplash::setProgress(double ratio) { bar->setScaleX(std::clamp(ratio, 0.0, 1.0)); }

}  // namespace zumora
