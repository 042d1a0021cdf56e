#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/ClockItem.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/LiveList.h"
#include "engine/anim/OwnerRef.h"
#include "engine/anim/Tween.h"

namespace engine::anim {

// The animation clock: advances frame animations, tweens, timelines and delayed calls.
//
// One frame of the game runs, in this order: input events, due plain timers
// (TimerQueue::update), the animation clock (Juggler::advanceTime), network completions,
// drawing. Items added while the clock advances start moving on the next frame; an item
// that ends leaves the list before its completion step runs, so that step may start new
// tweens or dispose its target.
//
// Each clock is independent: pauseAll, resumeAll and killAll of one do not touch another
// (the side game keeps a few effects on a second clock that its hold does not stop).
class Juggler : public std::enable_shared_from_this<Juggler>, private LiveList<Juggler> {
public:
    // A new, independent clock (the owner advances it).
    static std::shared_ptr<Juggler> create();
    // The game's tween clock, advanced by the frame loop.
    static Juggler& main();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Puts an item on the clock (a second add of the same item is ignored). The clock
    // holds it until it ends or is removed.
    void add(std::shared_ptr<Animatable> item);
    // Takes an item off the clock; a tween taken off does not complete.
    void remove(const Animatable* item);
    // True while the item is on the clock.
    bool contains(const Animatable* item) const;

    // Makes a tween of the target and puts it on the clock.
    template <typename T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double duration, Ease ease = Easing::DEFAULT) {
        auto t = Tween::create(target, duration, ease);
        add(t);
        return t;
    }
    // Calls fn after this many seconds of clock time; with an owner, nothing happens once
    // the owner is gone, and killing the owner's tweens cancels it.
    std::shared_ptr<DelayedCall> delayedCall(double seconds, std::function<void()> fn, OwnerRef owner = {});

    // Holds every tween, timeline and delayed call on the clock right now; ones added
    // afterwards run. Frame animations keep playing.
    void pauseAll();
    // Releases every held tween, timeline and delayed call, whoever paused it.
    void resumeAll();
    // Ends every tween and timeline and cancels every pending delayed call, without
    // completion steps. Frame animations stay.
    void killAll();
    // Ends the tweens and delayed calls that belong to the target (inside timelines too).
    void killTweensOf(const OwnerRef& target);
    // For dispose: on every clock, ends the target's tweens and delayed calls and takes
    // the target itself off if it is a frame animation.
    static void killEverywhere(const OwnerRef& target);

    // Moves everything on by this many seconds (the frame's step). Negative or invalid
    // steps are ignored.
    void advanceTime(double seconds);
    // Seconds this clock has advanced in all.
    double elapsedTime() const { return elapsed; }
    // Items on the clock (ended ones leave at the end of the next advance).
    std::size_t size() const;
    // True when every item on the clock is ambient (see Animatable::ambient), or none is there.
    bool onlyAmbient() const;
    // Ambient motion (the ambient tweens and looping clips; calls that wait keep their time)
    // moves on only once at least this many seconds have gathered since it last did: frames
    // that come sooner, while something else moves, leave it where it stands, so it is drawn
    // at the same pace whatever else moves. 0, the default, moves it on every frame.
    void setAmbientStep(double seconds) { ambientStep = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

private:
    friend class LiveList<Juggler>;
    Juggler() = default;
    struct Entry {
        std::shared_ptr<Animatable> item;
        ClockItem* clock = nullptr;  // set for tweens, timelines and delayed calls
        OwnerRef identity;           // the item itself, for killEverywhere of an animation
    };
    void compact();

    std::vector<Entry> entries;
    double elapsed = 0;
    double ambientStep = 0, ambientGathered = 0;
    int advancing = 0;
};

}  // namespace engine::anim
