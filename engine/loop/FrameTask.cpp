#include "engine/loop/FrameTask.h"

namespace engine::loop {

FrameTask::FrameTask(FramePhase p, std::function<bool()> step) : phase(p), shared(std::make_shared<Shared>()) {
    shared->step = std::move(step);
}

FrameTask::~FrameTask() {
    // The loop may still hold the step for a while; it finds nothing to run.
    shared->step = nullptr;
}

bool FrameTask::scheduled() const {
    if (!shared->scheduled) return false;
    auto on = loop.lock();
    return on && on->has(token);
}

void FrameTask::wake() {
    if (scheduled()) return;
    shared->scheduled = true;
    FrameLoop& on = FrameLoop::current();
    loop = on.weak_from_this();
    // The step finds its own token through the shared state, set once add() has returned.
    token = on.add(phase, [s = shared, running = &on](double) {
        bool more = s->step && s->step();
        if (more || !s->scheduled) return;
        s->scheduled = false;
        // The loop is the one running this step, so it is alive here.
        running->remove(s->token);
    }, true);
    shared->token = token;
}

}  // namespace engine::loop
