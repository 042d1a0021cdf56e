#include "engine/loop/FrameTask.h"

namespace engine::loop {

FrameTask::FrameTask(FramePhase p, std::function<bool()> step) : phase(p), shared(std::make_shared<Shared>()) {
    shared->step = std::move(step);
}

FrameTask::~FrameTask() {
    // The loop may still hold the step for a while; it finds nothing to run.
    shared->step = nullptr;
}

bool FrameTask::scheduled() const { return shared->scheduled && !entryAlive.expired(); }

void FrameTask::wake() {
    if (scheduled()) return;
    auto alive = std::make_shared<int>(0);
    entryAlive = alive;
    shared->scheduled = true;
    FrameLoop* loop = &FrameLoop::current();
    auto token = std::make_shared<FrameLoop::Token>(0);
    *token = loop->add(phase, [s = shared, alive, loop, token](double) {
        bool more = s->step && s->step();
        if (more || !s->scheduled) return;
        s->scheduled = false;
        // The loop is the one running this step, so it is alive here.
        loop->remove(*token);
    }, true);
}

}  // namespace engine::loop
