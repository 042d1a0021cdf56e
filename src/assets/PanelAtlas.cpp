/*
 * Chooses the atlas name from PLATFORM_MODE: STANDALONE when it is empty, HOSTED otherwise.
 */
#include "assets/PanelAtlas.h"

#include "AppConstants.h"

namespace zumora {

std::string PanelAtlas::name() { return AppConstants::PLATFORM_MODE.empty() ? STANDALONE : HOSTED; }

}  // namespace zumora
