/*
 * Maps design coordinates to the current stage and back, and builds and tears down display
 * objects. The image, button and animation builders get their textures through one lookup that
 * gives a blank texture instead of null, so a missing picture does not stop a view from being
 * built. An animation may be put on the main juggler as it is built, and remove takes it off again
 * before disposing it. The stage reference is shared state that a registered run-state callback
 * clears.
 */
#include "view/display/starHelper.h"

#include "model/AppConstants.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureSource.h"
#include "view/display/Assets.h"
#include "engine/core/RunState.h"

namespace zumora {

// The argument is a double, so the division keeps its fraction: with a DEVICE_WIDTH of 2048, a
// design x of 100 becomes 200.
double starHelper::getXPos(double x) { return x / 1024 * AppConstants::DEVICE_WIDTH; }
double starHelper::getYPos(double y) { return y / 768 * AppConstants::DEVICE_HEIGHT; }
bool starHelper::isHD() { return AppConstants::aspectRatio == "4X3HD"; }
double starHelper::getHDXPos(double v) { return isHD() ? 2 * v : v; }
double starHelper::getHDYPos(double v) { return isHD() ? 2 * v : v; }
double starHelper::getRevXPos(double x) { return x * 1024 / AppConstants::DEVICE_WIDTH; }
double starHelper::getRevYPos(double y) { return y * 768 / AppConstants::DEVICE_HEIGHT; }

std::shared_ptr<engine::gfx::Texture> starHelper::texture(const std::string& name, const std::string& atlas) {
    std::shared_ptr<engine::gfx::Texture> found;
    // An unknown atlas and a name absent from a known atlas both leave found null and take the
    // same fallback below.
    if (atlas.empty()) {
        found = Assets::getTexture(name);
    } else if (auto pictures = Assets::getTextureAtlas(atlas)) {
        found = pictures->getTexture(name);
    }
    if (found) return found;
    // The atlas is part of the key, so one name missing from two atlases is reported for each of
    // them.
    std::string key = atlas.empty() ? name : atlas + "/" + name;
    engine::core::Trace::once("texture:" + key, "assets", "missing texture " + key);
    // The transparent source is created on the first miss and reused afterwards; each miss still
    // gets its own Texture around it.
    static auto blank = engine::gfx::TextureSource::solid(1, 1, 0x00000000, "missing");
    return std::make_shared<engine::gfx::Texture>(blank);
}

std::shared_ptr<engine::display::Image> starHelper::getImage(const std::string& textureName,
                                                             const std::string& atlasName) {
    return std::make_shared<engine::display::Image>(texture(textureName, atlasName));
}

std::shared_ptr<engine::display::Button> starHelper::getButton(const std::string& atlasName, const std::string& upTexture,
                                                               const std::string& downTexture, const std::string& label) {
    auto up = texture(upTexture, atlasName);
    // An empty name passes null to the button, while a named texture that cannot be found passes
    // the blank one.
    auto down = downTexture.empty() ? nullptr : texture(downTexture, atlasName);
    return std::make_shared<engine::display::Button>(up, label, down);
}

std::shared_ptr<engine::display::MovieClip> starHelper::getAnimation(const std::string& prefix,
                                                                     const std::string& atlasName, double frameRate,
                                                                     bool addToClock) {
    std::vector<std::shared_ptr<engine::gfx::Texture>> frames;
    if (auto atlas = Assets::getTextureAtlas(atlasName)) frames = atlas->getTextures(prefix);
    // This keeps the frame list from being empty. The prefix is looked up as a complete texture
    // name here.
    if (frames.empty()) frames.push_back(texture(prefix, atlasName));  // logs the missing name once
    auto clip = std::make_shared<engine::display::MovieClip>(std::move(frames), frameRate);
    // With addToClock false the caller has to advance the clip or set its frame, as ImageDisplay
    // does.
    if (addToClock) engine::anim::Juggler::main().add(clip);
    return clip;
}

std::shared_ptr<engine::display::TextField> starHelper::getTextField(double width, double height,
                                                                     const std::string& text, double size,
                                                                     const std::string& fontName) {
    auto field = std::make_shared<engine::display::TextField>(getHDXPos(width), getHDYPos(height), text, fontName,
                                                              getHDYPos(size), 0xFFFFFF);
    field->setBold(true);
    field->setHAlign(engine::gfx::HAlign::Center);
    field->setVAlign(engine::gfx::VAlign::Center);
    field->setAutoScale(true);
    field->setBatchable(true);
    // The pivot comes from the box, not from the drawn text, so x and y place the box centre
    // whatever the text's length.
    field->setPivotX(field->boxWidth() / 2);
    field->setPivotY(field->boxHeight() / 2);
    return field;
}

void starHelper::setPivot(const std::shared_ptr<engine::display::DisplayObject>& object, std::optional<double> px,
                          std::optional<double> py) {
    if (!object) return;
    // A single coordinate is not applied on its own: unless both are given, the object is centred
    // on both axes.
    if (px && py) {
        object->setPivotX(*px);
        object->setPivotY(*py);
        return;
    }
    // Call this before scaling: a picture 100 wide gets a pivot of 50 at scale 1, but 25 once its
    // scale is 0.5.
    object->setPivotX(object->width() / 2);
    object->setPivotY(object->height() / 2);
}

void starHelper::remove(const std::shared_ptr<engine::display::DisplayObject>& object) {
    if (!object) return;
    object->removeEventListeners();
    // Objects that are not Animatable skip this step. Only the object passed in is taken off the
    // juggler here; its children are not searched.
    if (auto* clip = dynamic_cast<engine::anim::Animatable*>(object.get())) engine::anim::Juggler::main().remove(clip);
    object->removeFromParent(true);
}

void starHelper::removeAll(std::shared_ptr<engine::display::DisplayObjectContainer> container) {
    // Before the stage is set, a call without a container does nothing. The loop below relies on
    // remove detaching child 0, which brings the next child to index 0 and lets the count reach
    // zero.
    if (!container) container = stageRef;
    if (!container) return;
    while (container->numChildren() > 0) remove(container->getChildAt(0));
}

namespace {
// This constant exists for its initialiser, which registers the callback. After the callback has
// run, stageRef is null until it is set again.
[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("starHelper", engine::core::RunState::Depth::Game, [] {
        starHelper::stageRef.reset();
    });
}  // namespace

}  // namespace zumora
