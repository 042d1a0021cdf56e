/*
 * Converts between design space and the current stage by plain ratios, keeping no values of its
 * own.
 */
#include "star/starHelper.h"

#include "AppConstants.h"

namespace zumora {

// On a stage 2048 wide, design x 256 gives 512.
double starHelper::getXPos(double x) { return x / 1024 * AppConstants::DEVICE_WIDTH; }
double starHelper::getYPos(double y) { return y / 768 * AppConstants::DEVICE_HEIGHT; }
bool starHelper::isHD() { return AppConstants::aspectRatio == "4X3HD"; }
double starHelper::getHDXPos(double v) { return isHD() ? 2 * v : v; }
double starHelper::getHDYPos(double v) { return isHD() ? 2 * v : v; }
// The inverse of getXPos, so 512 gives 256 again; the width must not be zero.
double starHelper::getRevXPos(double x) { return x * 1024 / AppConstants::DEVICE_WIDTH; }
double starHelper::getRevYPos(double y) { return y * 768 / AppConstants::DEVICE_HEIGHT; }

}  // namespace zumora
