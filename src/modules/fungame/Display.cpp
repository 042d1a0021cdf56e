/*
 * Makes the side game's pictures, frame animations and texts, with textures looked up in Assets,
 * and takes them down again. A lookup that finds nothing yields a placeholder texture, so the
 * factory functions and AnimationSequence can count on having one. Clips from getAnimation join
 * the Visit clock by default, whereas an AnimationSequence has to be added by its owner. remove
 * works in a fixed order: clocks and timers first, then listeners, then detaching and disposal.
 */
#include "modules/fungame/Display.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/TimerQueue.h"
#include "engine/core/Trace.h"
#include "engine/gfx/TextureAtlas.h"
#include "engine/gfx/TextureSource.h"
#include "modules/fungame/Assets.h"
#include "modules/fungame/Constants.h"
#include "modules/fungame/Visit.h"

namespace zumora::fungame {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::gfx::Texture;

namespace {

std::shared_ptr<Texture> placeholder() {
    auto size = int(starHelper::PLACEHOLDER_SIZE);
    return std::make_shared<Texture>(engine::gfx::TextureSource::solid(size, size, 0xFFFF00FF, "missing picture"));
}

// The trace key contains the picture's name, so each missing picture is logged once, although
// every call makes a new placeholder texture.
std::shared_ptr<Texture> missing(const std::string& key) {
    engine::core::Trace::once("fungame-picture:" + key, "fungame", "missing picture " + key + "; shown as a placeholder");
    return placeholder();
}

// The list returned is never empty. show() indexes into it and advanceTime takes a remainder by
// its size, so both rely on this.
std::vector<std::shared_ptr<Texture>> frames(const std::string& prefix, const std::string& atlasName) {
    auto atlas = Assets::getTextureAtlas(atlasName);
    std::vector<std::shared_ptr<Texture>> list = atlas ? atlas->getTextures(prefix) : std::vector<std::shared_ptr<Texture>>{};
    if (list.empty()) list.push_back(missing(atlasName + "/" + prefix));
    return list;
}

}  // namespace

// The base image starts with a null texture, which show(0) replaces before the constructor ends. A
// rate of 0 or below becomes 30, which keeps the frame time 1 / rate finite and positive.
AnimationSequence::AnimationSequence(const std::string& atlasName, const std::vector<std::string>& names,
                                     const std::string& firstName, double fps)
    : Image(nullptr), rate(fps > 0 ? fps : 30) {
    for (const auto& name : names) animations[name] = frames(name, atlasName);
    if (animations.empty()) animations[firstName] = frames(firstName, atlasName);
    // An unknown firstName falls back to the map's first key, which is the first name in sort
    // order and not the first one in names.
    current = animations.count(firstName) ? firstName : animations.begin()->first;
    show(0);
}

void AnimationSequence::changeAnimation(const std::string& name) {
    // Lets a caller ask for the same animation on every step without restarting it.
    if (name == current) return;
    if (!animations.count(name)) {
        engine::core::Trace::once("fungame-animation:" + name, "fungame", "no animation " + name);
        return;
    }
    current = name;
    // Time left over from the old animation would otherwise cut the new one's first frame short.
    elapsed = 0;
    show(0);
}

void AnimationSequence::advanceTime(double seconds) {
    // Written as a negation so that NaN is turned away too, which a test for seconds <= 0 would
    // let through.
    if (!(seconds > 0) || isDisposed()) return;
    const auto& list = animations[current];
    elapsed += seconds;
    double frameTime = 1 / rate;
    // A long step can skip frames, and the remainder is carried over. At 10 fps, 0.25 s advances
    // two frames and keeps 0.05 s for the next call; from frame 3 of 4 that leads to (3 + 2) % 4 =
    // 1.
    int advanced = int(elapsed / frameTime);
    if (advanced == 0) return;
    elapsed -= advanced * frameTime;
    show(int((frame + advanced) % int(list.size())));
}

void AnimationSequence::show(int index) {
    frame = index;
    setTexture(animations[current][std::size_t(index)]);
    // Frames need not be alike in size, so the image is fitted to each new one.
    readjustSize();
}

std::shared_ptr<Texture> starHelper::texture(const std::string& name, const std::string& atlasName) {
    if (atlasName.empty()) {
        // A stand-alone texture that exists but is empty counts as missing, while the atlas branch
        // below tests for null alone.
        if (auto t = Assets::getTexture(name); t && !t->empty()) return t;
        return missing(name);
    }
    auto atlas = Assets::getTextureAtlas(atlasName);
    if (auto t = atlas ? atlas->getTexture(name) : nullptr) return t;
    return missing(atlasName + "/" + name);
}

std::shared_ptr<engine::display::Image> starHelper::getImage(const std::string& imageName, const std::string& atlasName) {
    return std::make_shared<engine::display::Image>(texture(imageName, atlasName));
}

std::shared_ptr<engine::display::MovieClip> starHelper::getAnimation(const std::string& prefix, const std::string& atlasName,
                                                                     double fps, bool onClock, bool loop) {
    auto clip = std::make_shared<engine::display::MovieClip>(frames(prefix, atlasName), fps);
    clip->setLoop(loop);
    // Being on the clock does not start the clip: it holds its frame until the caller plays it.
    clip->stop();
    if (onClock) Visit::clock().add(clip);
    return clip;
}

std::shared_ptr<DisplayObject> starHelper::addObject(const std::shared_ptr<DisplayObjectContainer>& parent, Kind type,
                                                     const std::string& target, const std::string& atlasName,
                                                     double posX, double posY, double fps, bool isTouchable,
                                                     bool setPivotFlag, bool loop) {
    std::shared_ptr<DisplayObject> object;
    if (type == Kind::IMG) {
        object = atlasName.empty() ? getImage(target) : getImage(target + "0000", atlasName);
    } else if (type == Kind::ANIMATION) {
        object = getAnimation(target, atlasName, fps, true, loop);
    } else {
        engine::core::Trace::log("fungame", UNDEFINED_TYPE);
        return nullptr;
    }
    object->setX(posX);
    object->setY(posY);
    object->setTouchable(isTouchable);
    object->setName(target);
    // With the pivot at the centre, posX and posY give the middle of the object and no longer its
    // top-left corner. For an animation the centre is that of the frame showing now.
    if (setPivotFlag) setPivot(object);
    if (parent) parent->addChild(object);
    return object;
}

std::shared_ptr<engine::display::TextField> starHelper::addTextField(const std::shared_ptr<DisplayObjectContainer>& parent,
                                                                     const std::string& text, double size, double posX,
                                                                     double posY, std::uint32_t color, double width,
                                                                     double height, bool isTouchable, bool setPivotFlag,
                                                                     const std::string& font) {
    auto field = std::make_shared<engine::display::TextField>(width, height, text, font, size, color);
    field->setBold(true);
    field->setAutoScale(true);
    field->setHAlign(engine::gfx::HAlign::Center);
    field->setBatchable(true);
    field->setTouchable(isTouchable);
    if (setPivotFlag) setPivot(field);
    field->setX(posX);
    field->setY(posY);
    if (parent) parent->addChild(field);
    return field;
}

void starHelper::setPos(const std::shared_ptr<DisplayObject>& object, std::optional<double> x, std::optional<double> y) {
    if (!object) return;
    if (x) object->setX(*x);
    if (y) object->setY(*y);
}

void starHelper::setScale(const std::shared_ptr<DisplayObject>& object, double scale) {
    if (object) object->setScale(scale);
}

void starHelper::setPivot(const std::shared_ptr<DisplayObject>& object, std::optional<double> px, std::optional<double> py) {
    if (!object) return;
    // Giving just one of px and py has no effect of its own; both axes then use the centre.
    if (px && py) {
        object->setPivotX(*px);
        object->setPivotY(*py);
        return;
    }
    // The centre of the unscaled size: the pivot is in the object's own space.
    engine::gfx::Rectangle own = object->getBounds(object.get());
    // The origin is added because contents need not begin at 0: bounds from -20 with a width of
    // 100 give a pivot x of 30.
    object->setPivotX(own.x + own.width / 2);
    object->setPivotY(own.y + own.height / 2);
}

void starHelper::showFrame(const std::shared_ptr<engine::display::MovieClip>& animation, int frame) {
    if (!animation) return;
    animation->setCurrentFrame(frame);
    animation->pause();
}

// Scales from the 1024-wide design to DEVICE_WIDTH, so x comes back unchanged as long as that
// setting is 1024.
double starHelper::getXPos(double x) { return x / 1024 * Constants::DEVICE_WIDTH; }
double starHelper::getYPos(double y) { return y / 768 * Constants::DEVICE_HEIGHT; }

void starHelper::remove(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    engine::anim::OwnerRef owner(object);
    // Tweens and timers owned by the object end before it is disposed, so none of them goes on to
    // act on a disposed object.
    engine::anim::Juggler::killEverywhere(owner);
    engine::anim::TimerQueue::cancelEverywhere(owner);
    object->removeEventListeners();
    object->removeFromParent(true);
}

void starHelper::removeAll(const std::shared_ptr<DisplayObjectContainer>& container) {
    if (!container) return;
    while (container->numChildren() > 0) {
        // Holding the child here keeps it alive through remove, so its parent can still be checked
        // afterwards. Index 0 serves each round because the remaining children move down.
        auto child = container->getChildAt(0);
        remove(child);
        if (child && child->parent() == container) container->removeChild(child, true);  // never loop for ever
    }
}

}  // namespace zumora::fungame
