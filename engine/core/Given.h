#pragma once
#include <memory>
#include <typeinfo>

#include "engine/core/RunState.h"

namespace engine::core {

// The run's one implementation of an interface that a layer declares for a call it must make
// to a layer above it (or to one beside it): the layer above, root, or a test gives it, and
// the run's reset takes it away, so a test sees only what it gave itself. An interface derives
// from Given<itself> to have current() and give().
template <typename Interface>
class Given {
public:
    // The implementation given for this run, or null.
    static Interface* current() { return held().get(); }
    // Gives the run its implementation; null takes it away. Returns the one it replaces.
    static std::shared_ptr<Interface> give(std::shared_ptr<Interface> implementation) {
        auto previous = std::move(held());
        held() = std::move(implementation);
        return previous;
    }

protected:
    Given() = default;
    ~Given() = default;

private:
    static std::shared_ptr<Interface>& held() {
        static std::shared_ptr<Interface> implementation;
        // Registered with the first use: the implementations the game's layers were given hold
        // display objects and records of the game, so they go with the game's state.
        static const bool reset = RunState::add(typeid(Interface).name(), RunState::Depth::Game,
                                                [] { held().reset(); });
        (void)reset;
        return implementation;
    }
};

}  // namespace engine::core
