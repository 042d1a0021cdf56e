/*
 * Sends each line to a replaceable function, or to stderr while none is set. once() checks a set
 * of remembered keys before passing the line to log(). A TraceCapture swaps in a sink that appends
 * to its own text and puts the former sink back when destroyed, so nested captures must end in
 * reverse order of creation.
 */
#include "engine/core/Trace.h"

#include <cstdio>
#include <set>

#include "engine/core/RunState.h"

namespace engine::core {
namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
// The transparent comparison lets find() take a string_view without building a string.
std::set<std::string, std::less<>>& seenKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}
// The trace writes to stderr again, and every once-key may be written again.
[[maybe_unused]] const bool traceReset = RunState::add("engine trace", RunState::Depth::Engine, [] {
    sink() = nullptr;
    seenKeys().clear();
});
}  // namespace

void Trace::log(std::string_view category, std::string_view message) {
    if (sink()) {
        sink()(category, message);
        return;
    }
    // A string_view need not end in a null character, so the precision passes its length.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
}

void Trace::once(std::string_view key, std::string_view category, std::string_view message) {
    auto& keys = seenKeys();
    if (keys.find(key) != keys.end()) return;
    keys.emplace(key);
    log(category, message);
}

Trace::Sink Trace::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Trace::resetOnce() { seenKeys().clear(); }

TraceCapture::TraceCapture() {
    previous = Trace::setSink([this](std::string_view c, std::string_view m) {
        captured.append(c).append(": ").append(m).append("\n");
    });
}

TraceCapture::~TraceCapture() { Trace::setSink(std::move(previous)); }

bool TraceCapture::contains(std::string_view fragment) const {
    return captured.find(fragment) != std::string::npos;
}

}  // namespace engine::core
