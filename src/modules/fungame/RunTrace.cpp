/*
 * Builds the lines a traced run reports and hands them to the one shared trace object. Both tell
 * and offers look it up through current and do nothing when it is null, so callers need no check
 * of their own.
 */
#include "modules/fungame/RunTrace.h"

#include <cmath>

#include "engine/core/RunState.h"
#include "engine/display/DisplayObject.h"
#include "maths/NumberText.h"

namespace zumora::fungame {

namespace {

std::shared_ptr<RunTrace>& given() {
    static std::shared_ptr<RunTrace> trace;
    return trace;
}

[[maybe_unused]] const bool runReset =
    engine::core::RunState::add("fungame::RunTrace", engine::core::RunState::Depth::Game, [] { given().reset(); });

// Rounds to one decimal: 125.26 becomes 125.3.
std::string num(double v) { return NumberText::shortest(std::round(v * 10) / 10); }

}  // namespace

void RunTrace::tell(const std::string& what) {
    if (RunTrace* trace = current()) trace->say("sidegame " + what);
}

void RunTrace::offers(const std::string& head, const std::vector<Offer>& offered) {
    RunTrace* trace = current();
    if (!trace) return;
    std::string line = "sidegame " + head;
    for (const auto& [name, object] : offered) {
        // An absent object is left out of the line, so callers may list optional buttons
        // unchecked.
        if (!object) continue;
        const auto bounds = object->getBounds(nullptr);
        line += " | " + name + " @ " + num(bounds.x + bounds.width / 2) + "," + num(bounds.y + bounds.height / 2);
    }
    trace->say(line);
}

RunTrace* RunTrace::current() { return given().get(); }

void RunTrace::give(std::shared_ptr<RunTrace> trace) { given() = std::move(trace); }

}  // namespace zumora::fungame
