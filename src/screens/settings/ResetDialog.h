#pragma once
#include <memory>

#include "engine/display/Button.h"
#include "engine/display/ScopedContainer.h"

namespace zumora {

// The confirmation before a player's reset: the shared dark backdrop, which covers the settings
// panel, and a panel asking "Are you sure you want to reset player N?" with Yes and No. The
// settings view listens to both buttons' trigger events and takes the dialog off the stage.
class ResetDialog : public engine::display::ScopedContainer {
public:
    static std::shared_ptr<ResetDialog> create(int slot);

    std::shared_ptr<engine::display::DisplayObjectContainer> resetMC;
    std::shared_ptr<engine::display::Button> yesBtn;
    std::shared_ptr<engine::display::Button> noBtn;

protected:
    // The shared backdrop is handed back, not disposed with the dialog.
    void disposeContent() override;

private:
    ResetDialog() = default;
    void build(int slot);
};

}  // namespace zumora
