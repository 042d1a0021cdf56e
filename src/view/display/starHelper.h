#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/gfx/Texture.h"

namespace zumora {

// Design space (1024 x 768) to the stage of the aspect class, and the factory every view
// builds its pictures and texts with. Positions stretch per axis with the stage; sizes double
// only in "4X3HD", whose atlases and fonts are drawn at double size. Every conversion reads
// the current sizes, so a host's sizes are followed too.
class starHelper {
public:
    starHelper() = delete;

    // The GPU stage; set once the display is ready.
    static inline std::shared_ptr<engine::display::Stage> stageRef;

    // Design x to stage x: x / 1024 x DEVICE_WIDTH.
    static double getXPos(double x);
    // Design y to stage y: y / 768 x DEVICE_HEIGHT.
    static double getYPos(double y);
    // A size or offset: doubled in "4X3HD", else unchanged.
    static double getHDXPos(double v);
    static double getHDYPos(double v);
    // Stage x back to design x.
    static double getRevXPos(double x);
    // Stage y back to design y.
    static double getRevYPos(double y);
    // True when the aspect class is exactly "4X3HD".
    static bool isHD();

    // The named texture of the atlas, or the stand-alone picture when no atlas is named. A name
    // the catalogue lacks is logged once and gives a transparent 1 x 1 stand-in.
    static std::shared_ptr<engine::gfx::Texture> texture(const std::string& name, const std::string& atlas = {});
    // An image of that texture, pivot (0, 0), not added anywhere.
    static std::shared_ptr<engine::display::Image> getImage(const std::string& textureName,
                                                            const std::string& atlasName = {});
    // A button of the display tree (reports its trigger event on a tap released over it) with
    // the up and, when named, the down texture of the atlas, and the label text.
    static std::shared_ptr<engine::display::Button> getButton(const std::string& atlasName, const std::string& upTexture,
                                                              const std::string& downTexture = {},
                                                              const std::string& label = {});
    // A looping frame animation of every texture of the atlas whose name begins with the
    // prefix, in name order, at the frame rate; on the animation clock unless told not to. A
    // prefix the atlas lacks is logged once and gives one transparent frame.
    static std::shared_ptr<engine::display::MovieClip> getAnimation(const std::string& prefix, const std::string& atlasName,
                                                                    double frameRate = 30, bool addToClock = true);
    // White bitmap-font text centred in a box of H(width) x H(height) at font size H(size),
    // shrunk (never grown) to fit, pivot at the box centre.
    static std::shared_ptr<engine::display::TextField> getTextField(double width, double height, const std::string& text,
                                                                    double size = 50,
                                                                    const std::string& fontName = "dimboFW");
    // Pivot to (px, py) when both are given, else to the centre of the object's current
    // (scaled) size; the position is not changed.
    static void setPivot(const std::shared_ptr<engine::display::DisplayObject>& object,
                         std::optional<double> px = std::nullopt, std::optional<double> py = std::nullopt);
    // Takes the object off the animation clock, detaches it and disposes it; nothing for none.
    static void remove(const std::shared_ptr<engine::display::DisplayObject>& object);
    // Applies remove to the container's first child until it is empty (the GPU stage when none).
    static void removeAll(std::shared_ptr<engine::display::DisplayObjectContainer> container = nullptr);
};

}  // namespace zumora
