/*
 * Forwards to the shared display factory with the level atlas and centring filled in, and gives
 * callers back the concrete type instead of a general object.
 */
#include "modules/fungame/HudArt.h"

#include "modules/fungame/Assets.h"
#include "modules/fungame/Display.h"

namespace zumora::fungame::hudart {

using namespace engine::display;

namespace {
std::shared_ptr<DisplayObjectContainer> shared(DisplayObjectContainer& parent) {
    return std::static_pointer_cast<DisplayObjectContainer>(parent.self());
}
}  // namespace

std::shared_ptr<Image> picture(DisplayObjectContainer& parent, const std::string& name, double x, double y) {
    // The cast is unchecked and relies on Kind::IMG being the kind asked for; 60 fills the
    // frame-rate slot, which animation() sets from fps.
    return std::static_pointer_cast<Image>(
        starHelper::addObject(shared(parent), starHelper::Kind::IMG, name, Assets::LEVEL_ATLAS, x, y, 60, true, true));
}

std::shared_ptr<MovieClip> animation(DisplayObjectContainer& parent, const std::string& prefix, double x, double y,
                                     double fps, bool loop) {
    return std::static_pointer_cast<MovieClip>(starHelper::addObject(shared(parent), starHelper::Kind::ANIMATION, prefix,
                                                                     Assets::LEVEL_ATLAS, x, y, fps, true, true, loop));
}

std::shared_ptr<TextField> text(DisplayObjectContainer& parent, const std::string& content, double size, double x,
                                double y, double w, double h, std::uint32_t color) {
    // The factory takes the colour before the box size, the reverse of this function's own order.
    return starHelper::addTextField(shared(parent), content, size, x, y, color, w, h);
}

}  // namespace zumora::fungame::hudart
