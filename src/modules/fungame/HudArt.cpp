#include "modules/fungame/HudArt.h"

#include "engine/core/Trace.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame::hudart {

using namespace engine::display;

namespace {

template <typename T>
std::shared_ptr<T> place(DisplayObjectContainer& parent, std::shared_ptr<T> object, const std::string& name, double x,
                         double y) {
    object->setPivotX(object->width() / 2);
    object->setPivotY(object->height() / 2);
    object->setX(x);
    object->setY(y);
    object->setName(name);
    parent.addChild(object);
    return object;
}

}  // namespace

std::shared_ptr<Image> picture(DisplayObjectContainer& parent, const std::string& name, double x, double y) {
    auto atlas = Assets::getTextureAtlas(Assets::LEVEL_ATLAS);
    auto texture = atlas ? atlas->getTexture(name + "0000") : nullptr;
    if (!texture) engine::core::Trace::once("fungame.picture." + name, "fungame", "no picture " + name);
    auto image = std::make_shared<Image>(texture);
    if (!texture) image->setSize(1, 1);
    return place(parent, image, name, x, y);
}

std::shared_ptr<MovieClip> animation(DisplayObjectContainer& parent, const std::string& prefix, double x, double y,
                                     double fps) {
    auto atlas = Assets::getTextureAtlas(Assets::LEVEL_ATLAS);
    auto frames = atlas ? atlas->getTextures(prefix) : std::vector<std::shared_ptr<engine::gfx::Texture>>{};
    if (frames.empty()) {
        engine::core::Trace::once("fungame.animation." + prefix, "fungame", "no animation " + prefix);
        frames.push_back(nullptr);
    }
    auto clip = std::make_shared<MovieClip>(frames, fps);
    clip->stop();
    Visit::clock().add(clip);
    return place(parent, clip, prefix, x, y);
}

std::shared_ptr<TextField> text(DisplayObjectContainer& parent, const std::string& content, double size, double x,
                                double y, double w, double h, std::uint32_t color, const std::string& font) {
    auto field = std::make_shared<TextField>(w, h, content, font, size, color);
    field->setAutoScale(true);
    field->setBold(true);
    field->setTouchable(false);
    return place(parent, field, {}, x, y);
}

}  // namespace zumora::fungame::hudart
