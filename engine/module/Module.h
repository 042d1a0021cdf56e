#pragma once
#include <any>

namespace engine::module {

// The entry object of a game module that runs inside the app (the side game): the host
// starts it with its constants record, of whatever type host and module agree on.
class Module {
public:
    virtual ~Module() = default;
    // Starts (or starts again) the module with the host's constants.
    virtual void initGame(const std::any& gameConstants) = 0;
};

}  // namespace engine::module
