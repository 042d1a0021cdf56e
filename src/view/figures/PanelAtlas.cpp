/*
 * Chooses the atlas by whether PLATFORM_MODE is empty at each call.
 */
#include "view/figures/PanelAtlas.h"

#include "model/AppConstants.h"

namespace zumora {

std::string PanelAtlas::name() { return AppConstants::PLATFORM_MODE.empty() ? STANDALONE : HOSTED; }

}  // namespace zumora
