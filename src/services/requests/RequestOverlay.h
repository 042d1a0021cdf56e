#pragma once
#include "engine/core/Given.h"

namespace zumora {

// Shows the shared loading overlay while a request made with the loader flag is out, and takes
// it down when the reply comes or the asking screen goes. Root gives the one on the loading
// overlay; with none given nothing is shown.
class RequestOverlay : public engine::core::Given<RequestOverlay> {
public:
    virtual ~RequestOverlay() = default;
    // Shows (true) or hides (false) the overlay.
    virtual void show(bool visible) = 0;
};

}  // namespace zumora
