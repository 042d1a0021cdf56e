#pragma once
#include "view/components/PauseMenuView.h"

namespace zumora {

// The pause menu of hosted play: three picture buttons over the dark backdrop, flying in
// together in 0.3 s. Its Choose Level stands invisible, so hosted play never offers it.
class PauseScreen_VCSym : public PauseMenuView {
public:
    PauseScreen_VCSym();
};

}  // namespace zumora
