#pragma once

namespace zumora {

// Design space (1024 x 768) to the stage of the aspect class. Positions stretch per axis with
// the stage; sizes double only in "4X3HD", whose atlases and fonts are drawn at double size.
// Every conversion reads the current sizes, so a host's sizes are followed too.
class starHelper {
public:
    starHelper() = delete;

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
};

}  // namespace zumora
