/*
 * Passes touch samples to the attached swipe recognisers and lets the first to recognise win its
 * target. Samples reach feed through the observer made in connect; feed asks the newest recogniser
 * first, fails its rivals on the same target once one recognises, and reports the winners last.
 */
#include "engine/input/SwipeGestures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/RunState.h"

namespace engine::input {

SwipeGestures& SwipeGestures::current() {
    static SwipeGestures gestures;
    return gestures;
}

namespace {
// No recogniser attached, the default screen density.
[[maybe_unused]] const bool gesturesReset = core::RunState::add("engine swipe gestures", core::RunState::Depth::Engine,
                                                                [] { SwipeGestures::current() = SwipeGestures(); });
}  // namespace

// The caller must keep the returned pointer: the list holds only a weak reference, and prune
// removes the entry once the last owner is gone.
std::shared_ptr<SwipeRecognizer> SwipeGestures::attach(const void* target, SwipeSettings settings,
                                                       SwipeRecognizer::Handler handler) {
    auto recognizer = std::make_shared<SwipeRecognizer>(settings, slop(), std::move(handler));
    attached.push_back(Attached{target, recognizer});
    return recognizer;
}

TouchInput::Token SwipeGestures::connect(TouchInput& touches) {
    float ddpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        setScreenDpi(ddpi);
    // The observer captures this object by pointer, so the object must outlive the subscription.
    return touches.addObserver([this](const TouchSample& s) { feed(s.id, s.phase, s.x, s.y, s.timeMs); });
}

void SwipeGestures::detach(const std::shared_ptr<SwipeRecognizer>& recognizer) {
    attached.erase(std::remove_if(attached.begin(), attached.end(),
                                  [&](const Attached& a) { return a.recognizer.lock() == recognizer; }),
                   attached.end());
}

void SwipeGestures::prune() {
    attached.erase(std::remove_if(attached.begin(), attached.end(), [](const Attached& a) { return a.recognizer.expired(); }),
                   attached.end());
}

std::size_t SwipeGestures::attachedCount() {
    prune();
    return attached.size();
}

void SwipeGestures::feed(int id, std::string_view phase, double x, double y, double timeMs) {
    prune();
    // Pinned for this step: a handler may drop its recogniser or attach new ones.
    std::vector<std::pair<const void*, std::shared_ptr<SwipeRecognizer>>> live;
    for (auto it = attached.rbegin(); it != attached.rend(); ++it)
        if (auto r = it->recognizer.lock()) live.emplace_back(it->target, std::move(r));

    if (phase == "ended") {
        for (auto& [target, r] : live) r->ended(id);
        return;
    }
    if (phase != "began" && phase != "moved") return;
    std::vector<std::shared_ptr<SwipeRecognizer>> winners;
    std::vector<const void*> decided;
    for (auto& [target, r] : live) {
        // Say A is newer than B on one target: if A recognises, B fails without seeing this
        // sample; if only B does, the loop after this one fails A.
        bool targetTaken = std::find(decided.begin(), decided.end(), target) != decided.end();
        if (targetTaken) {
            r->fail();
            continue;
        }
        bool recognised = phase == "began" ? r->began(id, x, y, timeMs) : r->moved(id, x, y, timeMs);
        // A recogniser already in the Recognized state holds its target without being reported
        // again; only a true result from this sample earns a report.
        if (recognised || r->state() == SwipeRecognizer::State::Recognized) {
            decided.push_back(target);
            if (recognised) winners.push_back(r);
        }
    }
    // Once a target's swipe is taken, the older recognisers asked before it was taken fail too.
    for (auto& [target, r] : live)
        if (std::find(decided.begin(), decided.end(), target) != decided.end() &&
            r->state() != SwipeRecognizer::State::Recognized)
            r->fail();
    // Handlers run once all states are settled, and may attach or detach because only local lists
    // are walked here.
    for (auto& w : winners) w->report();
}

}  // namespace engine::input
