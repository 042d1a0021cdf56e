#pragma once
#include <cstdint>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

// The root of a display tree, of a fixed size in its own units. The GPU stage has the size
// of the aspect class and is shown whole in the viewport at one scale, centred: a viewport of
// another shape keeps bars at its sides or above and below, where nothing is drawn.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0x000000);

    double stageWidth() const { return w; }
    double stageHeight() const { return h; }
    void setStageSize(double width, double height);
    // The background colour (0xRRGGBB) the frame is cleared to.
    std::uint32_t color() const { return background; }
    void setColor(std::uint32_t rgb) { background = rgb; }

    // The stage answers for every point on it that no child takes.
    std::shared_ptr<DisplayObject> hitTest(gfx::Point local) override;
    // The matrix that shows the stage in a viewport of that many pixels (letterbox()).
    gfx::Matrix viewportMatrix(double viewportWidth, double viewportHeight) const;
    // Content of that size shown whole in the viewport, at one scale on both axes and centred.
    static gfx::Matrix letterbox(double contentWidth, double contentHeight, double viewportWidth,
                                 double viewportHeight);
    // Where the stage stands in a viewport of that many pixels.
    gfx::Rectangle viewportArea(double viewportWidth, double viewportHeight) const;
    // A viewport pixel in stage units.
    gfx::Point viewportToStage(double px, double py, double viewportWidth, double viewportHeight) const;

    // The object that gets the keyboard, or null: the focus object while it is on this stage
    // (it may be given the focus before it is added); a disposed one loses it.
    std::shared_ptr<DisplayObject> focus();
    // Moves the keyboard focus ("focusOut" on the one that had it, "focusIn" on the new one);
    // null clears it.
    void setFocus(const std::shared_ptr<DisplayObject>& object);
    // Asks the keyboard's owner to keep the keys typed while no object has the keyboard and
    // give them, in order, to the next one that takes it (a field that is on its way in);
    // the wish ends there.
    void keepKeysForNextFocus(bool keep) { keepKeys = keep; }
    bool keepsKeysForNextFocus() const { return keepKeys; }

private:
    bool keepKeys = false;
    std::weak_ptr<DisplayObject> focused;
    double w, h;
    std::uint32_t background;
};

}  // namespace engine::display
