/*
 * One shared source lives in a function-local static, so it is built on first use whatever the
 * start-up order; install() swaps it, and the registered engine reset puts a newly seeded twister
 * back.
 */
#include "engine/core/RandomSource.h"

#include <algorithm>

#include "engine/core/RunState.h"

namespace engine::core {
namespace {
std::shared_ptr<RandomSource>& slot() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>();
    return source;
}
[[maybe_unused]] const bool randomReset =
    RunState::add("engine random source", RunState::Depth::Engine, [] { slot() = std::make_shared<SeededRandom>(); });
}  // namespace

RandomSource& RandomSource::current() { return *slot(); }

std::shared_ptr<RandomSource> RandomSource::install(std::shared_ptr<RandomSource> source) {
    auto old = slot();
    // Null installs a fresh twister, since current() dereferences the slot unchecked.
    slot() = source ? std::move(source) : std::make_shared<SeededRandom>();
    return old;
}

SeededRandom::SeededRandom() : engine(std::random_device{}()) {}

double SeededRandom::next() {
    // 53 random bits give every double in [0, 1) with a 2^-53 step.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

double ScriptedRandom::next() {
    // Emptiness is tested first because size() - 1 would wrap. With two values, the third draw
    // (taken 2) reads index 1.
    double v = values.empty() ? 0.0 : values[std::min(taken, values.size() - 1)];
    ++taken;
    return v;
}

}  // namespace engine::core
