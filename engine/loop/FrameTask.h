#pragma once
#include <functional>
#include <memory>

#include "engine/loop/FrameLoop.h"

namespace engine::loop {

// Background work that moves on once per frame while it has something to do: the HTTP
// transfers, the asset queue, the backend stand-in's queue. wake() puts its step on the
// frame loop of the run (whichever is installed at that moment); the step runs each frame
// until it answers false, and then takes itself off. A loop that goes away takes the step
// with it, and the next wake() schedules it on the new one. Destroying the task stops it.
class FrameTask {
public:
    // step does one frame's work and says whether more remains.
    FrameTask(FramePhase phase, std::function<bool()> step);
    ~FrameTask();
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;

    // Makes sure the step runs from the next frame on.
    void wake();
    // True while the step is on a living frame loop.
    bool scheduled() const;

private:
    struct Shared {
        std::function<bool()> step;
        bool scheduled = false;
        FrameLoop::Token token = 0;  // of the step on its loop, while scheduled
    };
    FramePhase phase;
    std::shared_ptr<Shared> shared;
    // The loop the step was put on, held weakly, and the step's token there.
    std::weak_ptr<FrameLoop> loop;
    FrameLoop::Token token = 0;
};

}  // namespace engine::loop
