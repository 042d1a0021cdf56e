/*
 * Builds SDL events by hand, passes them to TouchInput and compares the resulting samples as text.
 * Events go in through handle(), or samples through inject(), and observers hear them once
 * dispatchPending() runs, so the log is compared after that call. The Recorder ties one TouchInput
 * to one log and is made anew wherever a test needs a clean state.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchInput.h"

using engine::input::TouchInput;
using engine::input::TouchSample;

namespace {

// SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in which; the default 0
// stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 here, unlike
// the pixel values of the mouse helpers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Writes each sample as phase@x,y plus a space, which is why expected texts end in one. The
// observer captures this, so a Recorder must stay where it was built and not be copied.
struct Recorder {
    TouchInput input;
    std::string log;
    Recorder() {
        // Finger fractions are scaled by this size: 0.5, 0.5 becomes 500,250.
        input.setScreenSize(1000, 500);
        input.addObserver([this](const TouchSample& s) {
            log += std::string(s.phase) + "@" + std::to_string(int(s.x)) + "," + std::to_string(int(s.y)) + " ";
        });
    }
    std::string feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input.handle(e);
        input.dispatchPending();
        // Returns what was logged and leaves the log empty for the next feed.
        return std::exchange(log, "");
    }
};

}  // namespace

// One touch is open at a time. The second finger's down, move and up leave no trace while the
// first is held. Focus loss ends the touch at its last position, 30,40, and the button release
// that follows finds nothing open.
TEST(TouchInput, MouseAndFingersBecomeOneStream) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    } cases[] = {
        {"mouse press, drag, release",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25), mouseButton(SDL_MOUSEBUTTONUP, 15, 25)},
         "began@10,20 moved@15,25 ended@15,25 "},
        {"mouse moving unpressed hovers", {mouseMotion(5, 5)}, "hover@5,5 "},
        {"mouse events made up from touches are ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), mouseMotion(2, 2, SDL_TOUCH_MOUSEID)},
         ""},
        {"a finger in screen pixels",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
          finger(SDL_FINGERUP, 7, 0.25f, 0.5f)},
         "began@500,250 moved@250,250 ended@250,250 "},
        {"a second finger is ignored",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.1f, 0.1f)},
         "began@100,50 ended@100,50 "},
        {"focus loss ends the open touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMotion(30, 40), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 40)},
         "began@10,10 moved@30,40 ended@30,40 "},
        {"a release without a press is nothing", {mouseButton(SDL_MOUSEBUTTONUP, 3, 3)}, ""},
    };
    for (const Case& c : cases) {
        // A fresh Recorder keeps an open touch from one case out of the next.
        Recorder r;
        for (const SDL_Event& e : c.events) r.input.handle(e);
        r.input.dispatchPending();
        EXPECT_EQ(r.log, c.expected) << c.what;
    }
}

TEST(TouchInput, SamplesWaitForTheInputStepOfTheFrame) {
    Recorder r;
    r.input.inject("began", 1, 2);
    EXPECT_EQ(r.log, "");
    // The touch counts as open from the moment of injection, before any observer has heard of it.
    EXPECT_TRUE(r.input.touchOpen());
    r.input.dispatchPending();
    EXPECT_EQ(r.log, "began@1,2 ");
}

// Both feeds send a hover sample, but the counter stops at the one sent before removal.
TEST(TouchInput, AnObserverRemovedIsNotCalledAgain) {
    Recorder r;
    int other = 0;
    auto token = r.input.addObserver([&](const TouchSample&) { ++other; });
    r.feed({mouseMotion(1, 1)});
    r.input.removeObserver(token);
    r.feed({mouseMotion(2, 2)});
    EXPECT_EQ(other, 1);
}
