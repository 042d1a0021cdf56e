#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class DisplayObject;
}

namespace zumora::fungame {

// What the side game tells whoever follows a scripted play from a shell, one line at a time:
// its popups and what they offer to tap, the countdown, the run's start, pickups, boosts, the
// crash with the run's score, the coins paid and handed back, a refused payment. Points are in
// the side game's 1024 x 768 design space. Root gives one for a traced run; with none given
// nothing is told. Nothing private is told: a player is named by number, never by nickname.
class RunTrace {
public:
    virtual ~RunTrace() = default;
    virtual void say(const std::string& line) = 0;

    // Something a child may tap, by name.
    struct Offer {
        std::string name;
        const engine::display::DisplayObject* object;
    };
    // "sidegame WHAT" to the run's trace, if it has one.
    static void tell(const std::string& what);
    // "sidegame HEAD | NAME @ x,y | ...", each point the middle of the object's bounds.
    static void offers(const std::string& head, const std::vector<Offer>& offered);
    static bool on() { return current() != nullptr; }

    // The run's trace, or null when none was given. The run's reset takes it away.
    static RunTrace* current();
    // Root (or a test) gives the run its trace; null takes it away.
    static void give(std::shared_ptr<RunTrace> trace);
};

}  // namespace zumora::fungame
