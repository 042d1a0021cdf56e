#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/CustomEvent.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/gfx/Texture.h"

namespace zumora::fungame {

// The side game's event with a payload ("setProgress" carries both players' records in it).
using CustomEvent = engine::display::CustomEvent;

// A picture that plays one of several named frame animations of one atlas, all looping, at
// one frame rate; it has the current frame's size. It moves on with the side game's tween
// clock once added to it.
class AnimationSequence : public engine::display::Image, public engine::anim::Animatable {
public:
    // The animations are the atlas textures whose names begin with each name, in name order.
    AnimationSequence(const std::string& atlasName, const std::vector<std::string>& names, const std::string& firstName,
                      double fps);
    // Plays that animation from its first frame; nothing when it is already the current one
    // (an unknown name is logged once and changes nothing).
    void changeAnimation(const std::string& name);
    const std::string& currentAnimation() const { return current; }
    int currentFrame() const { return frame; }
    void advanceTime(double seconds) override;

private:
    void show(int index);
    std::map<std::string, std::vector<std::shared_ptr<engine::gfx::Texture>>> animations;
    std::string current;
    double rate;
    double elapsed = 0;
    int frame = 0;
};

// The side game's display factory. Every position is a plain design coordinate of its
// 1024 x 768 stage. Pictures come from the side game's catalogue (Assets): an atlas picture
// named "boost" is the atlas texture "boost0000". A picture the catalogue lacks is logged
// once and shows as a plain magenta square, so a missing frame is seen and never crashes.
class starHelper {
public:
    starHelper() = delete;

    enum class Kind { IMG, ANIMATION, BUTTON, TEXT, TEXT_INPUT };
    static inline constexpr const char* UNDEFINED_TYPE = "UNDEFINED TYPE - inside starHelper->addObject";
    static inline constexpr double PLACEHOLDER_SIZE = 40;

    // The texture of an atlas (atlasName given) or a stand-alone texture; the placeholder when
    // the catalogue lacks it.
    static std::shared_ptr<engine::gfx::Texture> texture(const std::string& name, const std::string& atlasName = {});
    // An image (pivot top-left, not added anywhere) of that texture, smoothed.
    static std::shared_ptr<engine::display::Image> getImage(const std::string& imageName,
                                                            const std::string& atlasName = {});
    // The frame animation of every atlas texture whose name begins with the prefix, in name
    // order, stopped; on the side game's tween clock unless told not to.
    static std::shared_ptr<engine::display::MovieClip> getAnimation(const std::string& prefix, const std::string& atlasName,
                                                                    double fps = 60, bool onClock = true,
                                                                    bool loop = false);
    // IMG: the picture target + "0000" of the atlas (the stand-alone texture target without
    // one); ANIMATION: the animation target at fps, looping when asked, stopped. Placed, made
    // touchable or not, named target, pivot at its centre when asked, added to parent (when
    // given). Any other kind: nothing (logged with UNDEFINED_TYPE).
    static std::shared_ptr<engine::display::DisplayObject> addObject(
        const std::shared_ptr<engine::display::DisplayObjectContainer>& parent, Kind type, const std::string& target,
        const std::string& atlasName, double posX, double posY, double fps = 60, bool isTouchable = true,
        bool setPivotFlag = false, bool loop = false);
    // A bitmap-font text in a box of width x height, shrunk to fit, centred, pivot at its centre
    // when asked, placed and added to parent (when given).
    static std::shared_ptr<engine::display::TextField> addTextField(
        const std::shared_ptr<engine::display::DisplayObjectContainer>& parent, const std::string& text = {},
        double size = 30, double posX = 0, double posY = 0, std::uint32_t color = 0xFFFFFF, double width = 200,
        double height = 55, bool isTouchable = false, bool setPivotFlag = true, const std::string& font = "fgdimbo");
    // Sets x and y, each only when given.
    static void setPos(const std::shared_ptr<engine::display::DisplayObject>& object, std::optional<double> x,
                       std::optional<double> y = std::nullopt);
    static void setScale(const std::shared_ptr<engine::display::DisplayObject>& object, double scale);
    // Pivot at (px, py) when both are given, else at the centre of the object's current size.
    static void setPivot(const std::shared_ptr<engine::display::DisplayObject>& object,
                         std::optional<double> px = std::nullopt, std::optional<double> py = std::nullopt);
    // Shows that frame (from 0) and holds the animation.
    static void showFrame(const std::shared_ptr<engine::display::MovieClip>& animation, int frame);
    // The design space is the stage: both return their argument.
    static double getXPos(double x);
    static double getYPos(double y);
    // Takes the object off the clocks, drops its listeners, detaches and disposes it; nothing
    // for none. Safe to call again.
    static void remove(const std::shared_ptr<engine::display::DisplayObject>& object);
    // remove for each child until the container is empty.
    static void removeAll(const std::shared_ptr<engine::display::DisplayObjectContainer>& container);
};

}  // namespace zumora::fungame
