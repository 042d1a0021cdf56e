#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/SwipeRecognizer.h"
#include "engine/input/TouchInput.h"

namespace engine::input {

// The swipe recognisers of the run, each on a target (the screens use the stage), all fed by
// the touch stream. On each touch step the recognisers of a target are asked newest first; the
// first to recognise takes the swipe and the others still undecided fail, so one swipe is
// reported once, by the recogniser attached last. The owner holds its recogniser: when the
// owner lets go of it, it is detached.
class SwipeGestures {
public:
    // The recognisers of the run, fed by the app's touch stream.
    static SwipeGestures& current();

    // Attaches a recogniser to a target (any object's address); keep the result alive for as
    // long as the swipes should be heard.
    std::shared_ptr<SwipeRecognizer> attach(const void* target, SwipeSettings settings, SwipeRecognizer::Handler handler);
    // Detaches a recogniser at once.
    void detach(const std::shared_ptr<SwipeRecognizer>& recognizer);
    // Feeds every sample of the touch stream to the recognisers from now on, and takes the
    // slop from the display's density when the window knows it. The token removes the feed.
    TouchInput::Token connect(TouchInput& touches);
    // Feeds one step of the touch stream: phase "began", "moved" or "ended" (others ignored).
    void feed(int id, std::string_view phase, double x, double y, double timeMs);
    // The screen density that sets the slop of recognisers attached from now on.
    void setScreenDpi(double dpi) { screenDpi = dpi; }
    double slop() const { return SwipeRecognizer::slopFor(screenDpi); }
    // Recognisers still attached (owners alive).
    std::size_t attachedCount();

private:
    struct Attached {
        const void* target;
        std::weak_ptr<SwipeRecognizer> recognizer;
    };
    void prune();

    std::vector<Attached> attached;
    double screenDpi = 252;
};

}  // namespace engine::input
