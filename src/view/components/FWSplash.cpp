/*
 * Shows one full-size background per label with the load bar above it. The layout file is read
 * once at construction; gotoAndStop looks up the picture for a label in it and swaps the
 * background, while setProgress only stretches the bar. Wherever a picture cannot be had, a
 * coloured Quad takes its place, so the splash works without its artwork.
 */
#include "view/components/FWSplash.h"

#include <algorithm>
#include <array>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/display/Quad.h"
#include "engine/display/Image.h"
#include "engine/gfx/Texture.h"

namespace zumora {

namespace {

constexpr std::array<const char*, 5> LABELS = {"4X3", "4X3HD", "16X9", "3X2", "3X2HD"};

std::filesystem::path splashFolder() { return engine::core::AppFolders::install() / "FW" / "splash"; }

nlohmann::json readLayout() {
    auto text = engine::core::readFile(splashFolder() / "FWSplash.json");
    nlohmann::json layout = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Parsing with exceptions off yields a discarded value on bad JSON. That, a missing file and a
    // top level of another type all become an empty object, because value() throws on anything
    // else.
    if (!layout.is_object()) layout = nlohmann::json::object();
    return layout;
}

std::shared_ptr<engine::gfx::Texture> picture(const nlohmann::json& name) {
    if (!name.is_string()) return nullptr;
    auto texture = engine::gfx::Texture::fromPng(splashFolder() / name.get<std::string>());
    // An empty texture is turned into null, so callers have one test for choosing the Quad.
    return texture && !texture->empty() ? texture : nullptr;
}

}  // namespace

FWSplash::FWSplash() : layout(readLayout()) {
    setName("FW_SPLASH");
    const nlohmann::json& place = layout.value("loader", nlohmann::json::object());
    double x = place.value("x", 312.0), y = place.value("y", 600.0);
    double w = place.value("width", 400.0), h = place.value("height", 28.0);
    if (auto texture = picture(place.value("file", nlohmann::json()))) {
        bar = std::make_shared<engine::display::Image>(texture);  // drawn at the bar's size
    } else {
        bar = std::make_shared<engine::display::Quad>(w, h, 0xFFC83D);
    }
    bar->setName("loader");
    bar->setX(x);
    bar->setY(y);
    bar->setScaleX(0);
    // Comes last because gotoAndStop adds the bar, which must exist by then.
    gotoAndStop("4X3");
}

std::shared_ptr<engine::display::DisplayObject> FWSplash::frameFor(const std::string& label) const {
    const nlohmann::json& frames = layout.value("frames", nlohmann::json::object());
    if (auto texture = picture(frames.value(label, nlohmann::json()))) {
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
    // The background goes in at index 0 and the bar is added after it, so the bar stays visible
    // across a change of frame.
    addChildAt(frame, 0);
    addChild(bar);
}

void FWSplash::setProgress(double ratio) { bar->setScaleX(std::clamp(ratio, 0.0, 1.0)); }

}  // namespace zumora
